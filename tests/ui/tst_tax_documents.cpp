/*
 * Drives the taxes section of the real application window and compares what its labels say with
 * exact Russian texts. Before every test a fresh test home, a pinned clock and a new window are
 * set up. Tests that need tax data write it to the database first and only then open the section,
 * since the page loads its report on opening. Static helpers flatten the calendar and the next
 * payment card into plain strings, so one comparison covers date, state, name and amount. Saving,
 * reloading and file output finish through the event loop, which is why most results are awaited
 * with retrying checks.
 */
#include "AppWindow.h"
#include "Await.h"
#include "Notices.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/settings/OwnDetailsPage.h"
#include "pages/taxes/IncomeBookExport.h"
#include "pages/taxes/NextPaymentCard.h"
#include "pages/taxes/TaxCalendarCard.h"
#include "pages/taxes/TaxHero.h"
#include "pages/taxes/TaxMonthTile.h"
#include "pages/taxes/TaxPaymentMarkPage.h"
#include "pages/taxes/TaxSettingsPage.h"
#include "pages/taxes/TaxesPage.h"
#include "pages/taxes/UsnDeclarationPage.h"
#include "shell/AppShell.h"
#include "shell/BrevinkApp.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/FileDialog.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"
#include "widgets/TextField.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>

// The views of the taxes section beyond the report: marks of payment in the calendar, the
// taxpayer's codes, the declaration's figures and the book of incomes and expenses.
class TaxDocumentsTest : public QObject
{
    Q_OBJECT

public:
    // The test home is kept by reference, so it has to outlive this object.
    explicit TaxDocumentsTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    // Lives for one test only: pages, forms and notices found through it must not be kept across
    // tests.
    std::unique_ptr<BrevinkApp> m_window;

    // УСН 6 % in 2026 with 3 000 000 of income in February: the first quarter's advance is
    // 180 000 − 57 390 − 27 000 = 95 610.
    void usn6(TaxRegime regime = TaxRegime::Usn6)
    {
        // Call this before taxesPage(), or the page loads without these figures. The taxpayer's
        // name and ИНН are left unset, which the test about the missing details relies on.
        TaxSettings settings;
        settings.year = 2026;
        settings.regime = regime;
        settings.ipInsuranceFixed = 57390;
        settings.oktmo = QStringLiteral("45382000");
        // Waits for the write to finish, so a page opened afterwards finds the settings in place.
        await(AppDatabase::instance().saveTaxSettings(settings));
        // Leaves the INSERT below as the only operation, so the year's income is exactly 3 000
        // 000.
        m_home.execSql("DELETE FROM operations");
        m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                       "VALUES ('INCOME', 3000000, '2026-02-10', 1, 1)");
    }

    // Opens the taxes section and waits for a TaxHero, which is taken as the sign that the report
    // has arrived. A timeout only logs a warning and the page is still returned, so the test then
    // fails at its own next check. Any change of clock or data has to come before this call, or be
    // followed by a reload.
    TaxesPage* taxesPage()
    {
        m_window->shell()->select(3);
        auto* page = qobject_cast<TaxesPage*>(m_window->shell()->currentPage());
        if (!QTest::qWaitFor([&] { return page->findChild<TaxHero*>() != nullptr; }))
            qWarning("the tax report did not arrive");
        return page;
    }

    // The calendar's rows as "date state what | paid line".
    static QStringList rows(TaxesPage* page)
    {
        // The state is not visible text: it is read from the "paymentState" property of the date
        // label. The paid part is added only when a row has a "paymentPaid" label, so an unmarked
        // payment ends with its name. Rows are looked up the same way as in trigger(), so an index
        // found here fits there.
        QStringList lines;
        auto* card = page->findChild<TaxCalendarCard*>();
        for (QWidget* row : card->findChildren<QWidget*>(QStringLiteral("paymentRow"))) {
            auto* date = row->findChild<QLabel*>(QStringLiteral("paymentDate"));
            auto* paid = row->findChild<QLabel*>(QStringLiteral("paymentPaid"));
            lines << date->text() + QLatin1Char(' ') + date->property("paymentState").toString() + QLatin1Char(' ') +
                         row->findChild<QLabel*>(QStringLiteral("paymentWhat"))->text() +
                         (paid ? QStringLiteral(" | ") + paid->text() : QString());
        }
        // Amounts group their digits with no-break spaces; the expectations read better with spaces.
        for (QString& line : lines)
            line.replace(QChar(0x00A0), QLatin1Char(' '));
        return lines;
    }

    // The card at the top of the page as "what | amount | date line".
    static QString nextPayment(TaxesPage* page)
    {
        // The card is looked up anew on each call, so this can be used in a retrying comparison
        // while the page reloads. A missing card gives "no card" and a missing label is left out,
        // which makes a failed comparison readable.
        auto* card = page->findChild<QWidget*>(QStringLiteral("nextPaymentCard"));
        if (!card)
            return QStringLiteral("no card");
        QStringList parts;
        for (const char* name : {"nextPaymentWhat", "nextPaymentAmount", "nextPaymentDate"}) {
            if (auto* label = card->findChild<QLabel*>(QLatin1String(name)))
                parts << label->text().replace(QChar(0x00A0), QLatin1Char(' '));
        }
        return parts.join(QStringLiteral(" | "));
    }

    // Triggers `entry` in the ⋮ menu of the calendar's row `index`.
    static bool trigger(TaxesPage* page, int index, const QString& entry)
    {
        // Gives false for an index past the end, a row without a menu, or a menu without the
        // entry. Tests can therefore also assert that an action is not offered, as for the notice
        // in row 0.
        auto* card = page->findChild<TaxCalendarCard*>();
        QWidget* row = card->findChildren<QWidget*>(QStringLiteral("paymentRow")).value(index);
        auto* button = row ? row->findChild<QToolButton*>(QStringLiteral("paymentMenuButton")) : nullptr;
        if (!button || !button->menu())
            return false;
        // The whole text has to match, so the entry's name also tells whether a payment is already
        // marked: "Отметить оплату" before, "Изменить оплату" after.
        for (QAction* action : button->menu()->actions()) {
            if (action->text() == entry) {
                // Fires the action without opening the menu, so focus is not exercised here;
                // markFromTheMenuByKeys() goes through the real popup.
                action->trigger();
                return true;
            }
        }
        return false;
    }

    static QString noticeText(QWidget* page)
    {
        // No notice gives an empty string, so a comparison fails with a message instead of
        // dereferencing null.
        Notice* notice = NoticeHost::of(page)->currentNotice();
        return notice ? notice->text() : QString();
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: the data is reset and the date pinned before the window opens, so
        // nothing is loaded from a previous test or counted from the real date.
        TestHome::reset();
        // Day counts in the expected texts start from this date: 10 to 28 April is the "через 18
        // дней" of the card.
        Clock::setNowForTesting(QDateTime(QDate(2026, 4, 10), QTime(12, 0)));
        m_window = openAppWindow();
    }
    // Closes the window before the next init() resets the data beneath it.
    void cleanup() { m_window.reset(); }

    void markPaymentPaidInPartThenInFull();
    void overduePaymentShownFirstInTheErrorColour();
    void markFromTheMenuByKeys();
    void unmarkAndUndo();
    void markRefusesAWrongAmount();
    void cardTexts();
    void settingsRefuseAWrongInn();
    void declarationPageListsTheLines();
    void documentsNotOfferedUnderNpd();
    void bookSavedWithProgress();
    void bookPrinted();
    void bookThatCannotBeWrittenSaysWhy();
    void bookWithoutNameOrInnOpensTheDetails();
};

// Follows one advance from unpaid through part paid to paid, checking the calendar row and the
// card at the top after each step.
void TaxDocumentsTest::markPaymentPaidInPartThenInFull()
{
    usn6();
    TaxesPage* page = taxesPage();
    // 10 April: the first quarter's notice (27.04) is the next; only payments have a menu.
    QVERIFY(rows(page)[0].startsWith(QStringLiteral("27.04.2026 next Уведомление")));
    QVERIFY(!trigger(page, 0, QStringLiteral("Отметить оплату")));
    // The top of the page names the next payment itself, not the notice.
    QCOMPARE(nextPayment(page),
             QStringLiteral(
                 "Аванс УСН за 1 квартал 2026 | 95 610,00 ₽ | до 28.04.2026 · через 18 "
                 "дней"));

    // Row 0 is the notice due on 27.04, row 1 the advance due on 28.04.
    QVERIFY(trigger(page, 1, QStringLiteral("Отметить оплату")));
    auto* form = qobject_cast<TaxPaymentMarkPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(form);
    QCOMPARE(form->title(), QStringLiteral("Отметить оплату"));
    QLineEdit* amount = form->findChild<QLineEdit*>(QStringLiteral("amountEdit"));
    QCOMPARE(amount->text(), QStringLiteral("95\u00A0610")); // the payment's amount to begin with
    QCOMPARE(form->date(), QDate(2026, 4, 10));              // today
    // With everything selected the typed digits replace the amount filled in beforehand. The comma
    // is the decimal separator, so this enters 90 000.50.
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("90000,5"));
    QTest::keyClick(amount, Qt::Key_Return);
    // Return saves in the background: first the form closes, then the calendar shows the mark, so
    // each is awaited separately.
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QTRY_VERIFY(rows(page).value(1).contains(QStringLiteral("Оплачено")));
    // A part payment leaves the state at "future"; the remainder is 95 610 − 90 000,50 = 5 609,50,
    // which the card then shows as the amount due.
    QCOMPARE(rows(page)[1], QStringLiteral("28.04.2026 future Аванс УСН за 1 квартал 2026 | Оплачено 10.04.2026 · "
                                           "90 000,50 ₽ · осталось 5 609,50 ₽"));
    QCOMPARE(
        nextPayment(page),
        QStringLiteral("Аванс УСН за 1 квартал 2026 | 5 609,50 ₽ | до 28.04.2026 · через 18 "
                       "дней · оплачено 90 000,50 ₽"));

    // Paid in full, the advance is no longer the next to pay: the half-year's notice is.
    QVERIFY(trigger(page, 1, QStringLiteral("Изменить оплату")));
    form = qobject_cast<TaxPaymentMarkPage*>(m_window->pageStack()->currentWidget());
    QCOMPARE(form->title(), QStringLiteral("Изменить оплату"));
    amount = form->findChild<QLineEdit*>(QStringLiteral("amountEdit"));
    QCOMPARE(amount->text(), QStringLiteral("90\u00A0000,50"));
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("95610"));
    QTest::keyClick(amount, Qt::Key_Return);
    QTRY_VERIFY(rows(page).value(1).endsWith(QStringLiteral("Оплачено 10.04.2026 · 95 610,00 ₽")));
    // Only the full amount turns the state to "paid". The notice in row 0 stays "next", because
    // states are given to notices too, while the card names payments only.
    QVERIFY(rows(page)[1].startsWith(QStringLiteral("28.04.2026 paid")));
    QVERIFY(rows(page)[0].startsWith(QStringLiteral("27.04.2026 next")));
    // From 10 April to 28 December is 20 + 31 + 30 + 31 + 31 + 30 + 31 + 30 + 28 = 262 days.
    // "День" takes the form for 2 here, as 262 ends in 2 but not in 12.
    QCOMPARE(
        nextPayment(page),
        QStringLiteral(
            "Фиксированные взносы за 2026 год | 57 390,00 ₽ | до 28.12.2026 · через "
            "262 дня"));
    await(AppDatabase::instance().markTaxPayment(
        {2026, QStringLiteral("usn_advance"), QStringLiteral("2026-Q1"), QDate(2026, 4, 10), 95610}));
}

void TaxDocumentsTest::overduePaymentShownFirstInTheErrorColour()
{
    // 1 June: the first quarter's advance (due 28.04) was never paid. It is not greyed like a
    // finished row, and the top of the page names it, not the contributions due in December.
    Clock::setNowForTesting(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    usn6();
    TaxesPage* page = taxesPage();
    QCOMPARE(rows(page)[1], QStringLiteral("28.04.2026 overdue Аванс УСН за 1 квартал 2026"));
    auto* card = page->findChild<TaxCalendarCard*>();
    QWidget* row = card->findChildren<QWidget*>(QStringLiteral("paymentRow"))[1];
    // Lateness has a label of its own that rows() does not read, so it is checked separately.
    QCOMPARE(row->findChild<QLabel*>(QStringLiteral("paymentOverdue"))->text(), QStringLiteral("Просрочено на 34 дня"));
    QVERIFY(row->findChild<QLabel*>(QStringLiteral("paymentDate"))->isEnabled());
    // Once the date has passed the card drops the "через …" part; how late the payment is stands
    // in the "nextPaymentOverdue" label.
    QCOMPARE(nextPayment(page),
             QStringLiteral("Аванс УСН за 1 квартал 2026 | 95 610,00 ₽ | до 28.04.2026"));
    auto* late = page->findChild<QLabel*>(QStringLiteral("nextPaymentOverdue"));
    QCOMPARE(late->text(), QStringLiteral("Просрочено на 34 дня"));
    QCOMPARE(late->property("paymentState").toString(), QStringLiteral("overdue"));
    QVERIFY(page->findChild<QLabel*>(QStringLiteral("penaltyNote"))->text().contains(QStringLiteral("ст. 75")));

    // Paid in part: what is left stays overdue.
    await(AppDatabase::instance().markTaxPayment(
        {2026, QStringLiteral("usn_advance"), QStringLiteral("2026-Q1"), QDate(2026, 5, 20), 90000}));
    // The mark was written straight to the database and not through the form, so the page is told
    // to load again.
    page->_reload();
    QTRY_COMPARE(nextPayment(page),
                 QStringLiteral("Аванс УСН за 1 квартал 2026 | 5 610,00 ₽ | до 28.04.2026 · "
                                "оплачено 90 000,00 ₽"));

    // The home page names the same payment in one line that leads to the taxes section.
    m_window->shell()->select(0);
    QWidget* home = m_window->shell()->currentPage();
    QLabel* title = nullptr;
    // The home page fills in after it is selected, so the tile is searched for again on each try.
    // Waiting for its title label, and not just the tile, makes sure there is text to compare.
    QVERIFY(QTest::qWaitFor([&] {
        QWidget* tile = home->findChild<QWidget*>(QStringLiteral("nextTaxPaymentTile"));
        title = tile ? tile->findChild<QLabel*>(QStringLiteral("rowTitle")) : nullptr;
        return title != nullptr;
    }));
    auto* tile = qobject_cast<RowCard*>(home->findChild<QWidget*>(QStringLiteral("nextTaxPaymentTile")));
    QCOMPARE(tile->titleLabel()->text().replace(QChar(0x00A0), QLatin1Char(' ')),
             QStringLiteral("Аванс УСН за 1 квартал 2026 · 5 610,00 ₽"));
    QCOMPARE(tile->subtitleLabel()->text(), QStringLiteral("до 28.04.2026 · Просрочено на 34 дня"));
    // Activates the tile from the keyboard, which covers focus and the Return key as well as the
    // jump to section 3.
    tile->setFocus();
    QTest::keyClick(tile, Qt::Key_Return);
    QTRY_COMPARE(m_window->shell()->selectedIndex(), 3);
}

// The ⋮ menu chosen by keys opens the form with the amount selected: typing replaces it and Enter
// saves (the closing menu used to take the focus back to its button).
void TaxDocumentsTest::markFromTheMenuByKeys()
{
    usn6();
    TaxesPage* page = taxesPage();
    auto* card = page->findChild<TaxCalendarCard*>();
    QWidget* row = card->findChildren<QWidget*>(QStringLiteral("paymentRow"))[1];
    auto* button = row->findChild<QToolButton*>(QStringLiteral("paymentMenuButton"));
    button->setFocus();
    bool chosen = false;
    // Has to be arranged before the key press: a tool button's popup runs its own event loop until
    // it closes, so a choice made after keyClick() would come too late.
    chooseFromTheNextMenu(this, 1, chosen); // "Отметить оплату"
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_VERIFY(chosen);
    QTRY_VERIFY(qobject_cast<TaxPaymentMarkPage*>(m_window->pageStack()->currentWidget()));
    auto* form = qobject_cast<TaxPaymentMarkPage*>(m_window->pageStack()->currentWidget());
    QLineEdit* amount = form->findChild<QLineEdit*>(QStringLiteral("amountEdit"));
    QTRY_VERIFY(amount->hasFocus());
    // Keys go to whichever widget holds the focus, not to the amount field directly. Sent to the
    // field, they would arrive even if the focus had gone back to the menu button.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90000"));
    // Exactly "90000" shows that the amount filled in beforehand was selected; otherwise the
    // digits would have been added to it.
    QCOMPARE(amount->text(), QStringLiteral("90000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QTRY_VERIFY(rows(page).value(1).contains(QStringLiteral("Оплачено 10.04.2026 · 90 000,00 ₽")));
}

// Removes a mark through the menu, then restores it from the notice, expecting the original date
// and amount and not today's.
void TaxDocumentsTest::unmarkAndUndo()
{
    usn6();
    // A mark is identified by year, kind and period, followed by the day and the amount paid. A
    // yearly payment has the period "2026", a quarterly advance "2026-Q1".
    await(AppDatabase::instance().markTaxPayment(
        {2026, QStringLiteral("contributions_fixed"), QStringLiteral("2026"), QDate(2026, 3, 1), 57390}));
    TaxesPage* page = taxesPage();
    const qsizetype fixed = rows(page).indexOf(QStringLiteral("28.12.2026 paid Фиксированные взносы за 2026 год | "
                                                              "Оплачено 01.03.2026 · 57 390,00 ₽"));
    // indexOf() gives −1 when no row matches word for word; printing all rows then shows what the
    // calendar held. The index is used again below, so the row has to keep its place when its mark
    // goes.
    QVERIFY2(fixed >= 0, qPrintable(rows(page).join(QLatin1Char('\n'))));
    QVERIFY(trigger(page, int(fixed), QStringLiteral("Снять отметку")));
    QTRY_VERIFY(!rows(page)[fixed].contains(QStringLiteral("Оплачено")));
    QCOMPARE(noticeText(page), QStringLiteral("Отметка оплаты снята"));
    // "Отменить" brings the mark back as it was.
    NoticeHost::of(page)->currentNotice()->findChild<QPushButton*>(QStringLiteral("noticeAction"))->click();
    QTRY_VERIFY(rows(page)[fixed].endsWith(QStringLiteral("Оплачено 01.03.2026 · 57 390,00 ₽")));
}

// Builds the widgets directly, without a page or a database, to check wording alone.
void TaxDocumentsTest::cardTexts()
{
    for (const auto& [month, title] : QList<QPair<int, QString>>{{1, "Январь"}, {5, "Май"}, {12, "Декабрь"}}) {
        TaxMonthTile tile({month, 0, 0, 0}, QStringLiteral("₽"));
        QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("monthTitle"))->text(), title);
    }
    const QDate today(2026, 4, 10);
    // Covers the Russian plural forms. 21 takes "день" like 1, and 104 takes "дня" like 4, but 11
    // and 112 take "дней" although they end in 1 and 2. 0 and 1 have words of their own.
    const QList<QPair<int, QString>> when{{0, "сегодня"},         {1, "завтра"},          {2, "через 2 дня"},
                                          {5, "через 5 дней"},    {11, "через 11 дней"},  {21, "через 21 день"},
                                          {104, "через 104 дня"}, {112, "через 112 дней"}};
    for (const auto& [days, text] : when)
        QCOMPARE(NextPaymentCard::whenText(today.addDays(days), today), text);
    // Without a payment the card still appears with its message, but no amount label is created.
    NextPaymentCard none(2026, std::nullopt, QStringLiteral("₽"), today);
    QCOMPARE(none.findChild<QLabel*>(QStringLiteral("nextPaymentWhat"))->text(),
             QStringLiteral("Платежей в 2026 больше нет"));
    QVERIFY(!none.findChild<QLabel*>(QStringLiteral("nextPaymentAmount")));
}

void TaxDocumentsTest::markRefusesAWrongAmount()
{
    usn6();
    TaxesPage* page = taxesPage();
    QVERIFY(trigger(page, 1, QStringLiteral("Отметить оплату")));
    auto* form = qobject_cast<TaxPaymentMarkPage*>(m_window->pageStack()->currentWidget());
    auto* amount = form->findChild<TextField*>(QStringLiteral("amountField"));
    const QString positive = QStringLiteral("Введите положительную сумму");
    // Zero and a negative number can be read as sums and are refused for their sign; letters
    // cannot be read at all and get the other message.
    const QList<QPair<QString, QString>> wrong{
        {QStringLiteral("0"), positive},
        {QStringLiteral("-5"), positive},
        {QStringLiteral("abc"), QStringLiteral("Введите сумму числом, например 150 000,50")}};
    for (const auto& [typed, message] : wrong) {
        amount->setText(typed);
        // The error is compared right after the call, so the check has to happen within _save()
        // itself and not later in the event loop.
        form->_save();
        QCOMPARE(amount->error(), message);
    }
    QCOMPARE(m_window->pageStack()->openPageCount(), 1); // the form stays with its input
}

void TaxDocumentsTest::settingsRefuseAWrongInn()
{
    usn6();
    TaxesPage* page = taxesPage();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("settingsButton")), Qt::LeftButton);
    auto* form = qobject_cast<TaxSettingsPage*>(m_window->pageStack()->currentWidget());
    // The fields are read and changed only once saving is enabled; the next line then expects the
    // stored code to be there.
    QTRY_VERIFY(form->saveButton()->isEnabled());
    QCOMPARE(form->findChild<TextField*>(QStringLiteral("oktmoField"))->text(), QStringLiteral("45382000"));
    auto* inn = form->findChild<TextField*>(QStringLiteral("innField"));
    auto* oktmo = form->findChild<TextField*>(QStringLiteral("oktmoField"));
    form->findChild<TextField*>(QStringLiteral("taxpayerNameField"))->setText(QStringLiteral("Иванов Иван Иванович"));
    // Differs from the valid number below in the last digit only. A 12-digit ИНН ends in two check
    // digits: for 5001007322 the weighted sum is 148, and 148 mod 11 = 5; with that 5 added the
    // next sum is 141, and 141 mod 11 = 9. So the ending has to be 59, not 58.
    inn->setText(QStringLiteral("500100732258"));
    oktmo->setText(QStringLiteral("4538"));
    form->_save();
    // Both wrong fields say so at once; nothing is saved.
    QCOMPARE(inn->error(),
             QStringLiteral("В ИНН ошибка: контрольные цифры не сходятся. Проверьте номер по свидетельству"));
    QCOMPARE(oktmo->error(), QStringLiteral("Код ОКТМО — 8 или 11 цифр"));
    QCOMPARE(m_window->pageStack()->openPageCount(), 1);
    inn->setText(QStringLiteral("500100732259"));
    // Has 11 digits, the other accepted length; the 8-digit form was the one stored at the start.
    oktmo->setText(QStringLiteral("45382000001"));
    form->_save();
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    // Reads the values back from the database, which shows that they were saved and not merely
    // accepted by the form.
    const TaxSettings saved = await(AppDatabase::instance().getTaxSettings(2026));
    QCOMPARE(saved.inn, QStringLiteral("500100732259"));
    QCOMPARE(saved.oktmo, QStringLiteral("45382000001"));
    QCOMPARE(saved.taxpayerName, QStringLiteral("Иванов Иван Иванович"));
}

void TaxDocumentsTest::declarationPageListsTheLines()
{
    usn6();
    TaxesPage* page = taxesPage();
    auto* button = page->findChild<QToolButton*>(QStringLiteral("declarationButton"));
    QTRY_VERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    auto* declaration = qobject_cast<UsnDeclarationPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(declaration);
    QCOMPARE(declaration->title(), QStringLiteral("Декларация УСН за 2026"));
    QTRY_VERIFY(!declaration->findChildren<QWidget*>(QStringLiteral("declarationLine")).isEmpty());
    QCOMPARE(declaration->findChild<QLabel*>(QStringLiteral("declarationCaveat"))->text(),
             QStringLiteral("Показатели для заполнения декларации; проверьте их перед отправкой"));
    QWidget* advance = nullptr;
    QStringList codes;
    for (QWidget* line : declaration->findChildren<QWidget*>(QStringLiteral("declarationLine"))) {
        codes << line->property("lineCode").toString();
        if (line->property("lineCode") == QStringLiteral("020"))
            advance = line;
    }
    // Only the first three codes are tied to their order; 143 just has to be present somewhere.
    QCOMPARE(codes.mid(0, 3), (QStringList{"010", "020", "030"}));
    QVERIFY(codes.contains(QStringLiteral("143")));
    QCOMPARE(advance->findChild<QLabel*>(QStringLiteral("lineValue"))->text(), QString::fromUtf16(u"95\u00A0610"));
    advance->findChild<QToolButton*>(QStringLiteral("copyLineButton"))->click();
    // The label groups digits with a no-break space, but the clipboard gets bare digits, so the
    // value can be pasted into a form as a number.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("95610"));
    QCOMPARE(noticeText(declaration), QStringLiteral("Строка 020 скопирована: 95610"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("declaration.pdf"));
    // The answer has to be set before the click, because the click is what asks for a file name.
    FileDialog::setNextAnswerForTesting(path);
    declaration->findChild<QPushButton*>(QStringLiteral("saveDeclarationPdfButton"))->click();
    // The file can exist before the notice appears, so both are awaited.
    QTRY_VERIFY(QFileInfo::exists(path));
    QTRY_VERIFY(noticeText(declaration).startsWith(QStringLiteral("Показатели декларации сохранены")));
}

// Under this regime the two buttons stay on the page, disabled, with the reason in their tooltips.
void TaxDocumentsTest::documentsNotOfferedUnderNpd()
{
    usn6(TaxRegime::Npd);
    TaxesPage* page = taxesPage();
    auto* book = page->findChild<QToolButton*>(QStringLiteral("incomeBookButton"));
    auto* declaration = page->findChild<QToolButton*>(QStringLiteral("declarationButton"));
    QVERIFY(!book->isEnabled());
    QVERIFY(!declaration->isEnabled());
    QCOMPARE(book->toolTip(),
             QStringLiteral("Книга учёта доходов и расходов: на НПД книгу учёта доходов и расходов не ведут"));
    QCOMPARE(declaration->toolTip(), QStringLiteral("Декларация УСН: на НПД декларацию не подают"));
}

void TaxDocumentsTest::bookSavedWithProgress()
{
    usn6();
    // Adds 3000 more incomes so that making the book takes noticeable time. i % 365 gives offsets
    // from 0 to 364, that is 1 January to 31 December, so all of them fall in 2026.
    m_home.execSql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                   "INSERT INTO operations (operation_type, amount, operation_date, description, project_id, "
                   "category_id) SELECT 'INCOME', i, date('2026-01-01', '+' || (i % 365) || ' days'), "
                   "'Заказ ' || i, 1, 1 FROM n");
    TaxesPage* page = taxesPage();
    QTRY_VERIFY(page->findChild<QToolButton*>(QStringLiteral("incomeBookButton"))->isEnabled());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kudir-2026.pdf"));
    IncomeBookExport* book = page->incomeBook();
    // Takes the path directly, past the file dialog and the question about missing details that
    // save() asks. That is why the unset name and ИНН do not matter here.
    book->_saveTo(2026, path);
    QVERIFY(book->isBusy());
    QVERIFY(noticeText(page).startsWith(QStringLiteral("Книга учёта")));
    // The window stays responsive: its events keep being handled while the book is laid out.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    QTRY_VERIFY_WITH_TIMEOUT(!book->isBusy(), 20000);
    QVERIFY(ticks > 0);
    QVERIFY(QFileInfo(path).size() > 10000);
    QCOMPARE(noticeText(page), QStringLiteral("Книга учёта сохранена: ") + QDir::toNativeSeparators(path));

    // Stopped: no file is left.
    const QString stopped = dir.filePath(QStringLiteral("stopped.pdf"));
    book->_saveTo(2026, stopped);
    // The button on the sticky notice stops the export.
    NoticeHost::of(page)->stickyNotice()->findChild<QPushButton*>(QStringLiteral("noticeAction"))->click();
    // The export stops being busy at once, though the background work may still be ending.
    QVERIFY(!book->isBusy());
    QCOMPARE(noticeText(page), QStringLiteral("Книга учёта не составлена"));
    // Waits for that work, then lets the event loop run briefly for anything it has queued.
    // Checking for the file sooner could pass just because it had not been written yet.
    book->_running().waitForFinished();
    QTest::qWait(50);
    QVERIFY(!QFileInfo::exists(stopped));
}

void TaxDocumentsTest::bookPrinted()
{
    usn6(TaxRegime::Usn15);
    TaxesPage* page = taxesPage();
    QTemporaryDir dir;
    // Shared ownership keeps the printer alive for as long as the export holds it. Its PDF format
    // turns printing into a file whose size can be checked, with no device needed.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    page->incomeBook()->_printTo(2026, printer);
    QTRY_VERIFY_WITH_TIMEOUT(!page->incomeBook()->isBusy(), 20000);
    QCOMPARE(noticeText(page), QStringLiteral("Книга учёта отправлена на печать"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("printed.pdf"))).size() > 1000);
}

void TaxDocumentsTest::bookThatCannotBeWrittenSaysWhy()
{
    usn6();
    TaxesPage* page = taxesPage();
    QTemporaryDir dir;
    // The parent folder does not exist, so creating the file fails. The folder must not be made on
    // the way either, as the temporary directory is expected to stay empty.
    page->incomeBook()->_saveTo(2026, dir.filePath(QStringLiteral("no-such-folder/kudir-2026.pdf")));
    QTRY_VERIFY_WITH_TIMEOUT(!page->incomeBook()->isBusy(), 20000);
    QTRY_VERIFY(
        noticeText(page).startsWith(QStringLiteral("Не удалось составить книгу учёта: Не удалось создать файл")));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TaxDocumentsTest::bookWithoutNameOrInnOpensTheDetails()
{
    usn6(); // no name, no ИНН
    TaxesPage* page = taxesPage();
    QTRY_VERIFY(page->findChild<QToolButton*>(QStringLiteral("incomeBookButton"))->isEnabled());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kudir-2026.pdf"));
    // No save dialog: the question comes first, and "Заполнить" opens the details.
    FileDialog::setNextAnswerForTesting(path);
    page->incomeBook()->save(2026);
    ConfirmDialog* question = nullptr;
    // The assignment sits inside the retried condition, so the pointer is filled as soon as the
    // dialog appears.
    QTRY_VERIFY((question = m_window->findChild<ConfirmDialog*>()));
    QCOMPARE(question->text(), QStringLiteral("Книгу учёта составляют на имя предпринимателя, а у вас не заполнены: "
                                              "ФИО и ИНН. Заполните их в «Моих реквизитах» и составьте книгу снова."));
    question->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
    QTRY_VERIFY(m_window->findChild<OwnDetailsPage*>());
    QVERIFY(!page->incomeBook()->isBusy());
    QVERIFY(!QFileInfo::exists(path));

    // With them given the book is made as asked.
    TaxSettings settings = await(AppDatabase::instance().getTaxSettings(2026));
    settings.taxpayerName = QStringLiteral("Иванов Иван Иванович");
    settings.inn = QStringLiteral("500100732259");
    await(AppDatabase::instance().saveTaxSettings(settings));
    FileDialog::setNextAnswerForTesting(path);
    page->incomeBook()->save(2026);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 20000);
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
BREVINK_TEST_MAIN(TaxDocumentsTest, QApplication)
#include "tst_tax_documents.moc"
