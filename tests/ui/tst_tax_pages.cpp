/*
 * Runs the taxes section and its settings page inside a real application window and checks what
 * the user would see, what lands in the database and which files get exported. Before a test, the
 * test home is reset, the clock is pinned to 15 June 2025 and a window is opened. A test then
 * prepares settings or operations in the database, goes to a page through the shell, sends clicks
 * and keys, and looks widgets up by object name. Loading and saving are asynchronous, so results
 * are awaited with QTRY macros or the helpers' own waits, while plain QVERIFY and QCOMPARE mark
 * effects that must be there as soon as the click returns. Data has to be written before the page
 * is opened, unless a test is about a change that comes later.
 */
#include "AppWindow.h"
#include "Await.h"
#include "TestMain.h"
#include "XlsxReader.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/taxes/TaxCalculationCard.h"
#include "pages/taxes/TaxHero.h"
#include "pages/taxes/TaxSettingsPage.h"
#include "pages/taxes/TaxesPage.h"
#include "shell/AppShell.h"
#include "shell/BrevinkApp.h"
#include "widgets/ClampedLabel.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <SQLiteCpp/Database.h>
#include <memory>

// Qt Test runs the private slots in the order they are declared, with init before and cleanup
// after every test function and every data row. No test may therefore lean on what another one
// stored.
class TaxPagesTest : public QObject
{
    Q_OBJECT

public:
    explicit TaxPagesTest(TestHome& home) : m_home(home) {}

private:
    // Borrowed, not owned: the home has to outlive this object, since resets, SQL and the paths of
    // exported files go through it.
    TestHome& m_home;
    // Owned here and replaced for each test. Raw page pointers taken from it are good only until
    // cleanup destroys it.
    std::unique_ptr<BrevinkApp> m_window;

    // The pages show what is written through this instance, which is how a test can prepare data
    // without touching the user interface.
    AppDatabase& db() { return AppDatabase::instance(); }

    // Takes raw SQL so that a test can store rows that do not parse, such as a text amount;
    // several statements may go in one string, as limitWarning does.
    void exec(const QString& sql) { m_home.execSql(sql); }

    // Stores a whole settings object for 2025, so every field not set here goes in with the
    // struct's default and not only the regime changes. The УСН limit saved this way counts as
    // outdated for 2025. Tests that need the law's figures set the tax_regime key through
    // setSetting instead, which leaves the figures alone.
    void saveSettings(TaxRegime regime, double npdLimit = 2400000)
    {
        TaxSettings settings;
        settings.year = 2025;
        settings.regime = regime;
        settings.npdLimit = npdLimit;
        await(db().saveTaxSettings(settings));
    }

    // Selects the taxes section and waits for a TaxHero, which exists only once a report has
    // arrived. A page that still has its hero passes the wait at once, so call this after the data
    // is in place.
    TaxesPage* taxesPage()
    {
        m_window->shell()->select(3);
        auto* page = qobject_cast<TaxesPage*>(m_window->shell()->currentPage());
        // QVERIFY expands to a bare return and cannot be used in a function that returns a value.
        // A timeout is therefore only logged here, and the caller's own checks fail afterwards.
        if (!QTest::qWaitFor([&] { return page->findChild<TaxHero*>() != nullptr; }))
            qWarning("the tax report did not arrive");
        return page;
    }

    // Opens the settings the way a user does, by the tile in the hub. The tile is found by its
    // title, so renaming it makes this return null, which callers check or run into at once. The
    // year is not passed in: the page opens for the year of the test clock.
    TaxSettingsPage* openSettingsFromHub()
    {
        m_window->shell()->select(5);
        for (QWidget* tile : m_window->shell()->currentPage()->findChildren<QWidget*>(QStringLiteral("settingsTile"))) {
            if (tile->findChild<QLabel*>(QStringLiteral("rowTitle"))->text() == QStringLiteral("Налоговый режим"))
                QTest::mouseClick(tile, Qt::LeftButton);
        }
        auto* page = qobject_cast<TaxSettingsPage*>(m_window->pageStack()->currentWidget());
        // The save button stays disabled until the stored settings have been read. Typing before
        // that would race with the loaded values being put into the fields.
        if (page && !QTest::qWaitFor([&] { return page->saveButton()->isEnabled(); }))
            qWarning("the tax settings did not arrive");
        return page;
    }

    // Inputs are named by a key plus "Edit", so "bonus" finds "bonusEdit". An unknown key gives
    // null. The blocks around the inputs use the same keys with "Field", see
    // settingsShowTheRegimesFields.
    static QLineEdit* field(QWidget* page, const char* name)
    {
        return page->findChild<QLineEdit*>(QLatin1String(name) + QLatin1String("Edit"));
    }

    // Sends real key presses, so input handling runs as it does for a user, which setText would
    // partly bypass. The Backspace clears the selection first; with an empty text no further key
    // follows and the field is simply left empty.
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Gives an empty string both for a label without text and for a label that does not exist. An
    // isEmpty check on the result therefore accepts either, while a comparison with real text
    // fails in both cases.
    static QString text(QWidget* page, const QString& objectName)
    {
        const auto* label = page->findChild<QLabel*>(objectName);
        return label ? label->text() : QString();
    }

private Q_SLOTS:
    // The order matters: the data is reset and the clock is set before the window opens, because
    // the pages take their content and their current year from them.
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 6, 15), QTime(12, 0))); // the seed's operations are in June
        m_window = openAppWindow();
    }
    // Runs even when a check has ended the test early, so the window is gone before the next init
    // resets the data beneath it.
    void cleanup() { m_window.reset(); }

    void settingsPageShowsTheSeed();
    void legalFiguresFillWithoutSaving();
    void outdatedSettingsNoticeUntilTheLegalFiguresAreSaved();
    void calendarCardDimsThePastAndMarksTheNext();
    void limitPaceAndVatThreshold();
    void newRowsOfTheCalendar();
    void settingsFollowTheShownYear();
    void settingsShowTheRegimesFields();
    void vatFromJanuaryAfterALargeYear();
    void settingsPageRoundTrip();
    void backArrowSavesNothing();
    void enterOnTheRegimeSavesAndSaysSo();
    void noRegimeShowsTheSetupCard();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row;
    // renaming one without the other breaks the pair.
    void limitWarning_data();
    void limitWarning();
    void yearArrowsRecompute();
    void savingANewRegimeReloads();
    void exportShowsTheSavedFileNotice();
    void failingYearShowsItsLabelAndTheErrorCard();
    void failedExportSaysWhy();
    void formulaRows_data();
    void formulaRows();
};

void TaxPagesTest::settingsPageShowsTheSeed()
{
    {
        // "Сохранить" waits for the stored settings, so a quick save cannot write the defaults:
        // the stored values differ from every default, so an early save would show.
        TaxSettings stored;
        stored.year = 2025;
        stored.regime = TaxRegime::Usn6;
        stored.npdBonusRemaining = 777;
        stored.ipInsuranceFixed = 40000;
        stored.npdLimit = 1000000;
        stored.usnLimit = 5000000;
        await(db().saveTaxSettings(stored));
        // Built directly, without the window, so that the state before the settings arrive can be
        // inspected. The event loop has not run since the constructor, so the load cannot have
        // been delivered yet.
        TaxSettingsPage loading(2025);
        QVERIFY(!loading.saveButton()->isEnabled());
        // This page is never shown, so isVisible would be false for all its children. isVisibleTo
        // asks whether the card would show if the page did.
        QVERIFY(loading.findChild<QWidget*>(QStringLiteral("loadingCard"))->isVisibleTo(&loading));
        // Calls the save itself, past the disabled button. It has to do nothing at this point: the
        // fields do not hold the stored values yet, and the comparisons below would find defaults
        // in the database if it wrote.
        loading._save();
        QTRY_VERIFY(loading.saveButton()->isEnabled());
        QVERIFY(!loading.findChild<QWidget*>(QStringLiteral("loadingCard")));
        QCOMPARE(field(&loading, "bonus")->text(), QStringLiteral("777"));
        const TaxSettings after = await(db().getTaxSettings(2025));
        QCOMPARE(after.regime, TaxRegime::Usn6);
        QCOMPARE(after.npdBonusRemaining, 777.0);
        QCOMPARE(after.ipInsuranceFixed, 40000.0);
        QCOMPARE(after.npdLimit, 1000000.0);
        QCOMPARE(after.usnLimit, 5000000.0);
        // Repeats the first steps of init, because the rest of the test expects the seed and not
        // the values stored above. The window from init stays open through this.
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 6, 15), QTime(12, 0)));
    }
    // The seed's figures were never the user's: the year's legal ones show.
    TaxSettingsPage* page = openSettingsFromHub();
    QVERIFY(page);
    QCOMPARE(page->title(), QStringLiteral("Налоговый режим на 2025 год"));
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("regimeCombo"))->currentText(), QStringLiteral("Без налога"));
    QCOMPARE(field(page, "bonus")->text(), QStringLiteral("10\u00A0000"));
    QCOMPARE(field(page, "npdLimit")->text(), QStringLiteral("2\u00A0400\u00A0000"));
    QCOMPARE(field(page, "insurance")->text(), QStringLiteral("53\u00A0658"));
    QCOMPARE(field(page, "usnLimit")->text(), QStringLiteral("450\u00A0000\u00A0000"));
    QStringList entries;
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("regimeCombo"));
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // The order of the entries is part of the contract. Other tests choose by position, 1 for НПД
    // and 2 for УСН 6%, or cast a TaxRegime to the index, so the list and the enum have to stay in
    // step.
    QCOMPARE(entries, (QStringList{"Без налога", "НПД", "УСН 6%", "УСН 15%"}));
}

void TaxPagesTest::settingsPageRoundTrip()
{
    TaxSettingsPage* page = openSettingsFromHub();
    // Index 2 is УСН 6%, the regime for which a rate of the region can be entered further down.
    page->findChild<QComboBox*>(QStringLiteral("regimeCombo"))->setCurrentIndex(2);
    retype(field(page, "bonus"), QStringLiteral("12345,67"));
    retype(field(page, "npdLimit"), QString());            // empty: its default
    retype(field(page, "insurance"), QStringLiteral("x")); // not a number: refused, never the default
    retype(field(page, "usnLimit"), QStringLiteral("-5"));
    QTest::keyClick(field(page, "usnLimit"), Qt::Key_Return);
    auto* message = page->findChild<QLabel*>(QStringLiteral("insuranceMessage"));
    QVERIFY(message && message->isVisibleTo(page));
    QCOMPARE(message->text(), QStringLiteral("Введите сумму числом, например 150 000,50"));
    // One open page means that the settings page is still there: a refused save must neither close
    // it nor leave the user without the message.
    QCOMPARE(m_window->pageStack()->openPageCount(), 1);
    // With the contributions corrected, the limit is the one wrong value left, so the next message
    // has to appear under that field.
    retype(field(page, "insurance"), QStringLiteral("54 000")); // grouped as written on a bill
    retype(field(page, "usnLimit"), QStringLiteral("-5"));
    QTest::keyClick(field(page, "usnLimit"), Qt::Key_Return);
    // A negative limit is no figure of the law: refused under its field, as the data layer would.
    message = page->findChild<QLabel*>(QStringLiteral("usnLimitMessage"));
    QVERIFY(message && message->isVisibleTo(page));
    QCOMPARE(message->text(), QStringLiteral("Введите сумму от 0 до 1 000 000 000"));
    QCOMPARE(m_window->pageStack()->openPageCount(), 1);
    retype(field(page, "usnLimit"), QStringLiteral("500 000 000"));
    // A region's rate above the general 6 % is no lower rate: refused under its field.
    retype(field(page, "usnRate"), QStringLiteral("7"));
    QTest::keyClick(field(page, "usnRate"), Qt::Key_Return);
    message = page->findChild<QLabel*>(QStringLiteral("usnRateMessage"));
    QVERIFY(message && message->isVisibleTo(page));
    QCOMPARE(message->text(), QStringLiteral("Ставка УСН должна быть от 0 до 6 %"));
    retype(field(page, "usnRate"), QStringLiteral("1,5"));
    retype(field(page, "usnRateBasis"), QStringLiteral("0002.0001.0000"));
    QTest::keyClick(field(page, "usnRate"), Qt::Key_Return);
    // The page closes only after the asynchronous save has gone through, so a count of zero also
    // means that the database can be read for the checks below.
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);

    const TaxSettings saved = await(db().getTaxSettings(2025));
    // The rate is optional, so the saved value is compared with an engaged optional: "1,5" typed
    // with a decimal comma has to arrive as the number 1.5.
    QCOMPARE(saved.usnRatePercent, std::optional(1.5));
    QCOMPARE(saved.usnRateBasis, QStringLiteral("0002.0001.0000"));
    QCOMPARE(saved.regime, TaxRegime::Usn6);
    QCOMPARE(saved.npdBonusRemaining, 12345.67);
    QCOMPARE(saved.npdLimit, 2400000.0);
    QCOMPARE(saved.ipInsuranceFixed, 54000.0);
    QCOMPARE(saved.usnLimit, 500000000.0);

    page = openSettingsFromHub();
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("regimeCombo"))->currentText(), QStringLiteral("УСН 6%"));
    // Amounts are shown in whole roubles, so the stored 12345.67 appears as 12 346. Saving the
    // reopened form without an edit writes what the field shows, which is why the last check
    // expects 12346.
    QCOMPARE(field(page, "bonus")->text(), QStringLiteral("12\u00A0346"));
    QCOMPARE(field(page, "usnRate")->text(), QStringLiteral("1,5"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(await(db().getTaxSettings(2025)).npdBonusRemaining, 12346.0);
}

// Enter saves the tax settings from any field, the regime's list included, and the save says so:
// the taxes page it returns to does not show the settings themselves.
void TaxPagesTest::enterOnTheRegimeSavesAndSaysSo()
{
    TaxSettingsPage* page = openSettingsFromHub();
    QVERIFY(page);
    auto* regime = page->findChild<QComboBox*>(QStringLiteral("regimeCombo"));
    // setFocus takes effect only in the active window. Without this line the list might not hold
    // the focus when Return is pressed.
    QApplication::setActiveWindow(m_window.get());
    regime->setFocus();
    regime->setCurrentIndex(static_cast<int>(TaxRegime::Usn15));
    QTest::keyClick(regime, Qt::Key_Return);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(await(db().getTaxSettings(2025)).regime, TaxRegime::Usn15);
    // The notice is looked up through the main window, because the settings page that caused it
    // has already closed.
    Notice* notice = NoticeHost::of(m_window.get())->currentNotice();
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Настройки налога сохранены"));
}

void TaxPagesTest::backArrowSavesNothing()
{
    TaxesPage* taxes = taxesPage();
    // A QPointer turns null when its widget is deleted. The last check can therefore tell this
    // card from a rebuilt one, whereas a raw pointer would stay non-null after a reload.
    const QPointer<QWidget> setupCard = taxes->findChild<QWidget*>(QStringLiteral("taxSetupCard"));
    QVERIFY(setupCard);
    QTest::mouseClick(taxes->findChild<QToolButton*>(QStringLiteral("settingsButton")), Qt::LeftButton);
    auto* page = qobject_cast<TaxSettingsPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(page);
    QTRY_VERIFY(page->saveButton()->isEnabled());
    page->findChild<QComboBox*>(QStringLiteral("regimeCombo"))->setCurrentIndex(1);
    // The answer has to be in place before the click: the changed regime makes the back arrow ask
    // about the unsaved edit, and the question is answered within the click, as the page count is
    // checked straight after it.
    ConfirmDialog::setNextAnswerForTesting(true); // "Отменить изменения"
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    QCOMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(await(db().getTaxSettings(2025)).regime, TaxRegime::None);
    await(db().getBaseCurrency()); // a reload, had one started, would have arrived by now
    // Gives the event loop time to act on a reload that would have been delivered late. It is
    // needed because the test proves that something does not happen, and there is no signal to
    // wait for.
    QTest::qWait(50);
    QVERIFY(setupCard); // the very same card: nothing was reloaded
}

void TaxPagesTest::noRegimeShowsTheSetupCard()
{
    TaxesPage* page = taxesPage();
    QCOMPARE(text(page, QStringLiteral("yearLabel")), QStringLiteral("2025"));
    // The setup card and the calculation card exclude each other: with no regime there is nothing
    // to calculate, so the second must be missing altogether and not merely hidden.
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("taxSetupCard")));
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("taxCalculationCard")));
    QCOMPARE(text(page, QStringLiteral("heroRegime")), QStringLiteral("Без налога"));
    QCOMPARE(text(page, QStringLiteral("heroTax")), QStringLiteral("0,00 ₽"));
    QCOMPARE(text(page, QStringLiteral("limitTitle")), QStringLiteral("Лимит не применяется"));
    auto* note = page->findChild<QWidget*>(QStringLiteral("noteCard"));
    QCOMPARE(note->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->text(),
             QStringLiteral("Выберите налоговый режим, чтобы увидеть расчёт."));
    QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("taxMonthTile")).size(), 12);

    // The setup card's button opens the settings page over the section.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("setupButton")), Qt::LeftButton);
    QVERIFY(qobject_cast<TaxSettingsPage*>(m_window->pageStack()->currentWidget()));
}

void TaxPagesTest::limitWarning_data()
{
    QTest::addColumn<double>("income");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("warn");

    // The two rows sit on either side of the threshold, which itself counts as reached: 80 000 of
    // 100 000 is 80.0 % and warns, 79 900 is 79.9 % and does not.
    QTest::newRow("80.0 %") << 80000.0 << QStringLiteral("80,0\u00A0%") << true;
    QTest::newRow("79.9 %") << 79900.0 << QStringLiteral("79,9\u00A0%") << false;
}

void TaxPagesTest::limitWarning()
{
    QFETCH(double, income);
    QFETCH(QString, percent);
    QFETCH(bool, warn);
    saveSettings(TaxRegime::Npd, 100000);
    // The seed's operations are removed first, because they would count towards the limit as well.
    // With its income of 42 000 left in, the first row would stand at 122 % and not at 80 %.
    exec(QStringLiteral("DELETE FROM operations; INSERT INTO operations (operation_type, amount, operation_date, "
                        "project_id, category_id) VALUES ('INCOME', %1, '2025-02-01', 1, 1)")
             .arg(income));
    TaxesPage* page = taxesPage();
    QCOMPARE(text(page, QStringLiteral("limitPercent")), percent);
    QCOMPARE(page->findChild<QWidget*>(QStringLiteral("warningIcon")) != nullptr, warn);
    QCOMPARE(page->findChild<QWidget*>(QStringLiteral("limitWarning")) != nullptr, warn);
}

void TaxPagesTest::yearArrowsRecompute()
{
    saveSettings(TaxRegime::Usn6);
    TaxesPage* page = taxesPage();
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("monthsCard"))); // the seed's June
    QVERIFY(page->findChild<TaxHero*>()->chipTexts().last().startsWith(QStringLiteral("Взносы: ")));

    auto* previous = page->findChild<QToolButton*>(QStringLiteral("previousYearButton"));
    QTest::mouseClick(previous, Qt::LeftButton);
    // The second click follows without waiting for 2024's report. The label changes with each
    // click, while the content arrives later and has to be that of the last year chosen, 2023.
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(text(page, QStringLiteral("yearLabel")), QStringLiteral("2023"));
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("emptyState"))); // a year without operations
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("monthsCard")));
    // Under УСН the fixed contributions still show.
    QCOMPARE(page->findChild<TaxHero*>()->chipTexts().last(), QString::fromUtf16(u"Взносы: 53\u00A0658,00 ₽"));

    auto* next = page->findChild<QToolButton*>(QStringLiteral("nextYearButton"));
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(page->year(), 2025);
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("monthsCard")));
}

void TaxPagesTest::savingANewRegimeReloads()
{
    TaxesPage* page = taxesPage();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("settingsButton")), Qt::LeftButton);
    auto* settings = qobject_cast<TaxSettingsPage*>(m_window->pageStack()->currentWidget());
    QTRY_VERIFY(settings->saveButton()->isEnabled());
    settings->findChild<QComboBox*>(QStringLiteral("regimeCombo"))->setCurrentIndex(1);
    QTest::mouseClick(settings->saveButton(), Qt::LeftButton);
    // The taxes page lay beneath the settings all along and is still the same object, so the card
    // can appear here only through a reload started by the save.
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("taxCalculationCard")));
    QCOMPARE(text(page, QStringLiteral("heroRegime")), QStringLiteral("НПД"));
    // The seed income of 42 000 from an individual: 3 % after the deduction.
    QCOMPARE(text(page, QStringLiteral("heroTax")), QString::fromUtf16(u"1\u00A0260,00 ₽"));
    QCOMPARE(page->year(), 2025);
}

void TaxPagesTest::exportShowsTheSavedFileNotice()
{
    TaxesPage* page = taxesPage();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    NoticeHost* notices = NoticeHost::of(m_window.get());
    // The export runs in the background; its notice is the sign that it has ended and that the
    // file can be looked for.
    QTRY_VERIFY(notices->currentNotice());
    const QString path = QDir::toNativeSeparators(QDir(m_home.documentsPath()).filePath("exports/tax-report-2025.csv"));
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Налоговый отчёт сохранён: ") + path);
    QVERIFY(QFile::exists(path));
    // The same report as a workbook, with its payments.
    Q_EMIT notices->currentNotice()->finished();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("exportWorkbookButton")), Qt::LeftButton);
    const QString book =
        QDir::toNativeSeparators(QDir(m_home.documentsPath()).filePath("exports/tax-report-2025.xlsx"));
    // The first notice was ended by hand just before. Were it still the current one, this wait
    // would pass at once and the text below would still name the csv file.
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Налоговый отчёт сохранён: ") + book);
    QCOMPARE(XlsxReader(book).sheetNames(), (QStringList{"Отчёт", "Платежи"}));
}

void TaxPagesTest::failingYearShowsItsLabelAndTheErrorCard()
{
    saveSettings(TaxRegime::Usn6);
    // SQLite keeps a text that is no number even in a numeric column, so the row can be stored and
    // fails only on reading. The fixed id 90 is the one the error message must name, and the date
    // puts the row in 2024, so 2025's report still loads.
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (90, 'INCOME', 'abc', '2024-05-01', 1, 1)");
    TaxesPage* page = taxesPage();
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("monthsCard")));

    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("previousYearButton")), Qt::LeftButton);
    QCOMPARE(text(page, QStringLiteral("yearLabel")), QStringLiteral("2024"));
    // Checked without waiting on purpose: the old figures must go with the click, not when the
    // answer comes. Other tests depend on it, as they wait for a new TaxHero after an arrow click
    // and would otherwise find the old one.
    QVERIFY(!page->findChild<TaxHero*>()); // 2025's figures are gone at once
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("errorCard")));
    QVERIFY(!page->findChild<TaxHero*>());
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("monthsCard")));
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("yearBar"))->isVisible());
    QCOMPARE(page->findChild<ClampedLabel*>(QStringLiteral("errorMessage"))->text(),
             QStringLiteral("Некорректные данные в базе: операция №90, поле amount"));

    // Once the row is mended, the retry shows 2024's report.
    exec("UPDATE operations SET amount = 1000 WHERE id = 90");
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
    QTRY_VERIFY(page->findChild<TaxHero*>());
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("errorCard")));
    QCOMPARE(page->year(), 2024);
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("monthsCard")));
}

void TaxPagesTest::failedExportSaysWhy()
{
    TaxesPage* page = taxesPage();
    // Added only after the page has loaded, so the report on screen is intact and the export,
    // which reads the database again, is the first to meet the bad date.
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (91, 'INCOME', 100, 'garbage', 1, 1)");
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(
        notices->currentNotice()->text(),
        QStringLiteral("Не удалось сохранить отчёт: Некорректные данные в базе: операция №91, поле operation_date"));
    // A failed export must not leave a file behind that could be taken for a finished report.
    QVERIFY(!QFile::exists(QDir(m_home.documentsPath()).filePath("exports/tax-report-2025.csv")));
}

void TaxPagesTest::formulaRows_data()
{
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<QStringList>("rows");

    const auto nb = [](const char16_t* text) { return QString::fromUtf16(text); };
    // Each entry is one row of the card as "label=value", in the order shown. Here 1 000 000 − 660
    // 658 = 339 342, and 15 % of that is 50 901,30; the 1 % minimum is 10 000 and the larger of
    // the two is due.
    QTest::newRow("УСН 15%") << TaxRegime::Usn15
                             << QStringList{nb(u"Доходы=1\u00A0000\u00A0000,00 ₽"),
                                            nb(u"Расходы + взносы=\u2212660\u00A0658,00 ₽"),
                                            nb(u"База × 15%=50\u00A0901,30 ₽"),
                                            nb(u"Минимум 1% от доходов=10\u00A0000,00 ₽"),
                                            nb(u"К оплате=50\u00A0901,30 ₽")};
    // The last row repeats the report's taxPayable and is not worked out from the rows above it:
    // 60 000 less 60 658 would leave nothing to pay, yet 50 901,30 is expected, since all the
    // regimes share one made-up report.
    QTest::newRow("УСН 6%") << TaxRegime::Usn6
                            << QStringList{nb(u"Доходы × 6%=60\u00A0000,00 ₽"),
                                           nb(u"Страховые взносы=\u221260\u00A0658,00 ₽"),
                                           nb(u"К оплате=50\u00A0901,30 ₽")};
    QTest::newRow("НПД") << TaxRegime::Npd
                         << QStringList{nb(u"Налоговая база=339\u00A0342,00 ₽"),
                                        nb(u"Бонус после расчёта=9\u00A0000,00 ₽"),
                                        nb(u"К оплате=50\u00A0901,30 ₽")};
    QTest::newRow("none") << TaxRegime::None << QStringList{};
}

void TaxPagesTest::formulaRows()
{
    QFETCH(TaxRegime, regime);
    QFETCH(QStringList, rows);
    TaxReport report;
    report.regime = regime;
    report.income = 1000000;
    // The expense already contains the contributions. The row for expenses and contributions shows
    // this 660 658 as it is; adding insurancePaid once more would give 721 316.
    report.expense = 660658;
    report.taxBase = 339342;
    report.taxPayable = 50901.3;
    report.insurancePaid = 60658;
    report.bonusRemaining = 9000;
    report.currencySymbol = QStringLiteral("₽");
    QStringList shown;
    // The rows come from a static function of the report, so neither a window nor the database
    // takes part in this test.
    for (const auto& row : TaxCalculationCard::_rows(report))
        shown << row.label + QLatin1Char('=') + row.value;
    QCOMPARE(shown, rows);
}

// The line of the law's figures names those of the chosen regime, and "Подставить" is offered
// only where a field holds another figure.
void TaxPagesTest::legalFiguresFillWithoutSaving()
{
    TaxSettingsPage* page = openSettingsFromHub();
    auto* regime = page->findChild<QComboBox*>(QStringLiteral("regimeCombo"));
    QWidget* line = page->findChild<QWidget*>(QStringLiteral("legalFigures"));
    auto* fill = page->findChild<QPushButton*>(QStringLiteral("fillLegalButton"));
    QVERIFY(!line->isVisible()); // no regime: no figures of one
    regime->setCurrentIndex(2);  // УСН 6 %
    QVERIFY(line->isVisible());
    QCOMPARE(text(page, QStringLiteral("legalFiguresText")),
             QStringLiteral(
                 "Значения на 2025 по закону: взносы 53\u00A0658,00 ₽, лимит УСН "
                 "450\u00A0000\u00A0000,00 "
                 "₽"));
    QVERIFY(!fill->isVisible()); // the fields hold the law's figures already
    // A single differing field is enough to bring the button back. The click then has to restore
    // this field and leave the limit, which already matched, as it was.
    field(page, "insurance")->setText(QStringLiteral("1 000"));
    QVERIFY(fill->isVisible());
    QTest::mouseClick(fill, Qt::LeftButton);
    QCOMPARE(field(page, "usnLimit")->text(), QStringLiteral("450\u00A0000\u00A0000"));
    QCOMPARE(field(page, "insurance")->text(), QStringLiteral("53\u00A0658"));
    QVERIFY(!fill->isVisible());
    QVERIFY(!await(db().getTaxSettings(2025)).figuresByUser); // nothing saved yet
    regime->setCurrentIndex(1);                               // НПД
    QCOMPARE(
        text(page, QStringLiteral("legalFiguresText")),
        QStringLiteral("Значения на 2025 по закону: лимит НПД 2\u00A0400\u00A0000,00 ₽"));
    // The comparison with the law's figure goes by value and not by text, so "2400000" equals the
    // grouped "2 400 000".
    field(page, "npdLimit")->setText(QStringLiteral("2400000")); // the same figure, typed without groups
    QVERIFY(!fill->isVisible());

    // A year past the table: the latest figures, said to be so.
    Clock::setNowForTesting(QDateTime(QDate(2031, 1, 10), QTime(9, 0)));
    // The clock was moved first and the page is opened anew, because an open settings page belongs
    // to one year. The pointers taken from the closed page are not used again, which is why the
    // list is looked up afresh.
    page->closePage(false);
    page = openSettingsFromHub();
    page->findChild<QComboBox*>(QStringLiteral("regimeCombo"))->setCurrentIndex(2);
    QCOMPARE(text(page, QStringLiteral("legalFiguresText")),
             QStringLiteral(
                 "Значения на 2031 по закону: взносы 61\u00A0154,00 ₽, лимит УСН "
                 "490\u00A0500\u00A0000,00 "
                 "₽ "
                 "(на 2031 ещё не утверждены, значения 2028)"));

    // Before the table there is nothing to fill in.
    Clock::setNowForTesting(QDateTime(QDate(2023, 1, 10), QTime(9, 0)));
    page->closePage(false);
    page = openSettingsFromHub();
    page->findChild<QComboBox*>(QStringLiteral("regimeCombo"))->setCurrentIndex(2);
    QCOMPARE(text(page, QStringLiteral("legalFiguresText")),
             QStringLiteral("Значения на 2023 по закону: нет данных за 2023"));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("fillLegalButton"))->isVisible());
}

void TaxPagesTest::outdatedSettingsNoticeUntilTheLegalFiguresAreSaved()
{
    saveSettings(TaxRegime::Usn6); // the seed's 265 800 000 is 2024's УСН limit
    TaxesPage* page = taxesPage();
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("outdatedSettings")));
    QCOMPARE(page->findChild<RowCard*>(QStringLiteral("outdatedSettings"))->titleLabel()->text(),
             QStringLiteral("Настройки налога устарели для 2025"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("openSettingsButton")), Qt::LeftButton);
    auto* settings = qobject_cast<TaxSettingsPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(settings);
    QTRY_VERIFY(settings->saveButton()->isEnabled());
    // Fills the fields only; it takes the save on the next line to store the law's figures and so
    // remove the notice from the page below.
    QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("fillLegalButton")), Qt::LeftButton);
    QTest::mouseClick(settings->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QTRY_VERIFY(!page->findChild<QWidget*>(QStringLiteral("outdatedSettings")));
    QVERIFY(page->findChild<TaxHero*>());
}

void TaxPagesTest::calendarCardDimsThePastAndMarksTheNext()
{
    saveSettings(TaxRegime::Npd);
    exec("DELETE FROM operations");
    // The months are chosen around 15 June: tax on March's income falls due in April, on May's in
    // June and on July's in August, which gives one overdue, one next and one later payment. The
    // payer is an individual, so 3 % is due after the deduction: 300, 600 and 900.
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, payer_type) VALUES "
         "('INCOME', 10000, '2025-03-05', 1, 1, 'INDIVIDUAL'), ('INCOME', 20000, '2025-05-05', 1, 1, 'INDIVIDUAL'), "
         "('INCOME', 30000, '2025-07-05', 1, 1, 'INDIVIDUAL')");
    TaxesPage* page = taxesPage();
    auto* card = page->findChild<QWidget*>(QStringLiteral("taxCalendarCard"));
    QVERIFY(card);
    QStringList rows;
    // findChildren returns the rows in the order they were added to the card, so the comparison
    // below checks the order of the payments too.
    for (QWidget* row : card->findChildren<QWidget*>(QStringLiteral("paymentRow"))) {
        auto* date = row->findChild<QLabel*>(QStringLiteral("paymentDate"));
        rows << date->text() + QLatin1Char(' ') + date->property("paymentState").toString() + QLatin1Char(' ') +
                    row->findChild<QLabel*>(QStringLiteral("paymentWhat"))->text();
    }
    // On 15 June: April's payment was not paid and is overdue (an unpaid debt is never greyed like
    // a finished row); June's 28th (a Saturday) moves to the 30th.
    QCOMPARE(rows, (QStringList{"28.04.2025 overdue Налог НПД за март 2025", "30.06.2025 next Налог НПД за май 2025",
                                "28.08.2025 future Налог НПД за июль 2025"}));
    QVERIFY(card->findChildren<QLabel*>(QStringLiteral("paymentDate")).first()->isEnabled());
    QVERIFY(!card->findChild<QLabel*>(QStringLiteral("calendarCaveat"))); // 2025's transfers are known

    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("exportCalendarButton")), Qt::LeftButton);
    const QString file = QDir(m_home.documentsPath()).filePath(QStringLiteral("exports/tax-calendar-2025.csv"));
    QTRY_VERIFY(QFileInfo::exists(file));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(csv.readAll());
    QVERIFY(content.startsWith(QStringLiteral("year,regime,")));
    // The file uses ISO dates and a decimal point, unlike the labels on the card. The last two
    // columns stay empty because no payment has been recorded.
    QVERIFY2(content.endsWith(QStringLiteral(
                 "\ndate,kind,period,amount,paid_date,paid_amount\n2025-04-28,npd,\"март 2025\",300.0,,\n"
                 "2025-06-30,npd,\"май 2025\",600.0,,\n2025-08-28,npd,\"июль 2025\",900.0,,\n")),
             qPrintable(content)); // Beside it, the same dates for a calendar program; the notice shows that file.
    const QString ics = QDir::toNativeSeparators(
        QDir(m_home.documentsPath()).filePath(QStringLiteral("exports/tax-calendar-2025.ics")));
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Календарь платежей сохранён: ") + ics);
    QFile calendar(ics);
    QVERIFY(calendar.open(QIODevice::ReadOnly));
    // One calendar event for each of the three payments in the table.
    QCOMPARE(calendar.readAll().count("BEGIN:VEVENT"), 3);
}

void TaxPagesTest::newRowsOfTheCalendar()
{
    // УСН 15 % on the law's figures: the advance of the first quarter is more than the year's
    // minimum tax, so the year's line reduces.
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("usn_15")));
    exec("DELETE FROM operations");
    // The 1 000 in March 2027 gives that year an operation, as a year without any shows the empty
    // state. The large expense comes in November, so it lowers the year's tax but not the first
    // quarter's advance.
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) VALUES "
         "('INCOME', 1000000, '2025-02-10', 1, 1), ('EXPENSE', 1000000, '2025-11-10', 1, 1), "
         "('INCOME', 1000, '2027-03-10', 1, 1)");
    TaxesPage* page = taxesPage();
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("outdatedSettings"))); // the law's figures
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("provisionalFigures")));
    QStringList rows;
    for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("paymentRow")))
        rows << row->findChild<QLabel*>(QStringLiteral("paymentWhat"))->text() + QStringLiteral(": ") +
                    row->findChild<QLabel*>(QStringLiteral("paymentAmount"))->text();
    // The first six rows are skipped. The 130 901 works out so: contributions are 53 658 plus 1 %
    // of the income above 300 000, 60 658 in all; 15 % of 939 342 is an advance of 140 901; the
    // year ends without profit, so only the 1 % minimum of 10 000 is due and the rest is reduced.
    QCOMPARE(
        rows.mid(6),
        (QStringList{
            QString::fromUtf16(u"Фиксированные взносы за 2025 год: 53\u00A0658,00 ₽"),
            QStringLiteral("Декларация УСН за 2025 год: —"),
            QString::fromUtf16(u"Налог УСН за 2025 год: к уменьшению 130\u00A0901,00 ₽")}));

    // 2027's dates may still move; its УСН limit is 2026's.
    auto* next = page->findChild<QToolButton*>(QStringLiteral("nextYearButton"));
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("taxCalendarCard")));
    QCOMPARE(text(page, QStringLiteral("provisionalFigures")),
             QStringLiteral("Суммы на 2027 ещё не утверждены: расчёт по значениям 2026"));
    QCOMPARE(text(page, QStringLiteral("calendarCaveat")), QStringLiteral("Сроки без учёта переносов выходных дней"));
}

// The settings opened from the taxes page edit the figures of the year it shows.
void TaxPagesTest::settingsFollowTheShownYear()
{
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("usn_6")));
    TaxesPage* page = taxesPage();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("nextYearButton")), Qt::LeftButton);
    // Waits for 2026's report before the settings are opened, as they take their year from the
    // page.
    QTRY_VERIFY(page->findChild<TaxHero*>());
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("settingsButton")), Qt::LeftButton);
    auto* settings = qobject_cast<TaxSettingsPage*>(m_window->pageStack()->currentWidget());
    QTRY_VERIFY(settings->saveButton()->isEnabled());
    QCOMPARE(settings->title(), QStringLiteral("Налоговый режим на 2026 год"));
    QCOMPARE(field(settings, "insurance")->text(), QStringLiteral("57\u00A0390"));
    retype(field(settings, "insurance"), QStringLiteral("50000"));
    // February has no 31st day, so the text has the right shape but is no date. It must be refused
    // under its field and not be moved into March.
    retype(field(settings, "registration"), QStringLiteral("31.02.2026"));
    QTest::keyClick(field(settings, "registration"), Qt::Key_Return);
    QCOMPARE(text(settings, QStringLiteral("registrationMessage")),
             QStringLiteral("Введите дату в виде ДД.ММ.ГГГГ, с 1990 по 2100 год, или оставьте поле пустым"));
    retype(field(settings, "registration"), QStringLiteral("15.03.2026"));
    // The end of the business is never before its start.
    retype(field(settings, "deregistration"), QStringLiteral("01.03.2026"));
    QTest::keyClick(field(settings, "registration"), Qt::Key_Return);
    QCOMPARE(text(settings, QStringLiteral("deregistrationMessage")),
             QStringLiteral("Дата снятия с учёта не может быть раньше даты регистрации"));
    // From 15 to 31 March is 17 of 31 days, and April to September are six full months. That is
    // 6.548 months of the typed 50 000 a year, or 27 284,95.
    retype(field(settings, "deregistration"), QStringLiteral("30.09.2026"));
    QTest::keyClick(field(settings, "registration"), Qt::Key_Return);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    // 50 000 × (6 + 17/31) ÷ 12 from the registration to the deregistration, both days counted;
    // the notice names the year shown.
    QTRY_COMPARE(page->findChild<TaxHero*>()->chipTexts().last(),
                 QString::fromUtf16(u"Взносы: 27\u00A0284,95 ₽"));
    QCOMPARE(await(db().getTaxSettings(2026)).deregistrationDate, QDate(2026, 9, 30));
    QCOMPARE(page->findChild<RowCard*>(QStringLiteral("outdatedSettings"))->titleLabel()->text(),
             QStringLiteral("Настройки налога устарели для 2026"));
    QCOMPARE(await(db().getTaxSettings(2025)).ipInsuranceFixed, 53658.0); // this year keeps the law's
    // The general setting is kept apart from the figures of a single year, so saving 2026 must not
    // change it either.
    QCOMPARE(await(db().getSetting(QStringLiteral("ip_insurance_fixed"))),
             std::optional<QString>(QStringLiteral("53658")));
}

// The settings show the fields of the chosen regime only, and follow a change of it.
void TaxPagesTest::settingsShowTheRegimesFields()
{
    saveSettings(TaxRegime::Usn15);
    TaxSettingsPage* page = openSettingsFromHub();
    // Looks at the block around an input, label included, and not at the input alone. The page is
    // captured by value and the visibility is read on each call, so the same lambda serves after
    // every change of regime.
    const auto shown = [page](const char* name) {
        return page->findChild<QWidget*>(QLatin1String(name) + QLatin1String("Field"))->isVisibleTo(page);
    };
    QVERIFY(shown("usnLoss") && shown("usnLimit") && shown("insurance") && shown("oktmo"));
    QVERIFY(!shown("bonus") && !shown("npdLimit"));
    auto* regime = page->findChild<QComboBox*>(QStringLiteral("regimeCombo"));
    regime->setCurrentIndex(int(TaxRegime::Npd));
    QVERIFY(shown("bonus") && shown("npdLimit") && shown("registration"));
    QVERIFY(!shown("usnLoss") && !shown("usnLimit") && !shown("insurance") && !shown("usnRate"));
    regime->setCurrentIndex(int(TaxRegime::Usn6));
    QVERIFY(shown("usnRate") && !shown("usnLoss"));
    regime->setCurrentIndex(int(TaxRegime::Usn15));
    retype(field(page, "usnLoss"), QStringLiteral("150 000"));
    QTest::keyClick(field(page, "usnLoss"), Qt::Key_Return);
    // Return in a field that only this regime shows has to save the whole form, just as it does in
    // the fields common to several regimes.
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(await(db().getTaxSettings(2025)).usnLossEntered, 150000.0);
}

void TaxPagesTest::vatFromJanuaryAfterALargeYear()
{
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("usn_6")));
    // The 30 000 000 lies between the two thresholds: below the 60 000 000 that applies within
    // 2025, but above the 20 000 000 that makes a payer of VAT from January 2026. The notice must
    // therefore be missing in 2025 and appear one year on.
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
         "VALUES ('INCOME', 30000000, '2025-02-01', 1, 1)");
    TaxesPage* page = taxesPage();
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("vatFromJanuary"))); // 60 mln in 2025
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("nextYearButton")), Qt::LeftButton);
    QTRY_VERIFY(page->findChild<TaxHero*>());
    QCOMPARE(text(page, QStringLiteral("vatFromJanuary")),
             QString::fromUtf16(u"С 1 января 2026 — плательщик НДС: доход 2025 превысил 20\u00A0000\u00A0000,00 "
                                u"₽"));
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("vatBar"))); // the year's own bar stays
}

void TaxPagesTest::limitPaceAndVatThreshold()
{
    // 1 200 000 by 15 June (day 166) reaches 2 400 000 on day 332: 28 November.
    saveSettings(TaxRegime::Npd);
    exec("DELETE FROM operations");
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
         "VALUES ('INCOME', 1200000, '2025-02-01', 1, 1)");
    TaxesPage* page = taxesPage();
    QCOMPARE(text(page, QStringLiteral("limitPace")),
             QStringLiteral("При нынешнем темпе лимит будет достигнут 28.11.2025"));
    // The VAT bar belongs to УСН; it must be absent here and turn up once the regime is changed
    // below.
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("vatBar")));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("previousYearButton")), Qt::LeftButton);
    QTRY_VERIFY(page->findChild<TaxHero*>());
    QVERIFY(text(page, QStringLiteral("limitPace")).isEmpty()); // only for the current year

    saveSettings(TaxRegime::Usn6);
    // The new regime went straight to the database, past the page, so the section is left and
    // selected again, and the page pointer is taken anew.
    m_window->shell()->select(0);
    page = taxesPage();
    // 1 200 000 in 166 days comes to about 2.6 million over the year, so no date in 2025 can be
    // named for this limit.
    QVERIFY(text(page, QStringLiteral("limitPace")).isEmpty()); // the pace stays far below 265.8 mln
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("vatBar")));
    QCOMPARE(text(page, QStringLiteral("vatThreshold")),
             QStringLiteral("Свыше 60\u00A0000\u00A0000,00 ₽ доходов за "
                            "год — обязанность платить НДС"));
}

// The macro supplies main and creates the test object with its home. The class has Q_OBJECT inside
// a .cpp file, so the moc output has to be included after it; without that include the test does
// not link.
BREVINK_TEST_MAIN(TaxPagesTest, QApplication)
#include "tst_tax_pages.moc"
