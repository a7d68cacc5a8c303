#include "AppWindow.h"
#include "Await.h"
#include "Notices.h"
#include "TestMain.h"
#include "XlsxReader.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "data/backups/BackupFiles.h"
#include "pages/settings/BackupPage.h"
#include "pages/settings/DiagnosticsPage.h"
#include "pages/settings/OwnDetailsPage.h"
#include "pages/settings/PinSettingsPage.h"
#include "pages/settings/ThemeSettingsPage.h"
#include "security/PinHash.h"
#include "shell/AppShell.h"
#include "shell/PinGate.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/FileDialog.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"
#include "widgets/Switch.h"
#include "widgets/TextField.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>

class MaintenancePagesTest : public QObject
{
    Q_OBJECT

public:
    explicit MaintenancePagesTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    std::unique_ptr<BrevinkApp> m_window;

    AppDatabase& db() { return AppDatabase::instance(); }

    template <typename Page> Page* open(Page* page)
    {
        PageStack::open(m_window->shell()->currentPage(), page);
        return page;
    }

    QString notice() { return waitForNotice(m_window.get()); }
    void dismissNotices() { dismissAllNotices(m_window.get()); }

    static QStringList values(QWidget* page)
    {
        QStringList list;
        for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("diagnosticValue")))
            list << label->text();
        return list;
    }

    std::optional<QString> storedHash() { return await(LocalSettings::getString(SettingKeys::pinHash)); }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 3, 15), QTime(10, 20, 30, 123)));
        // A new ledger makes its day's copy when the window opens; these pages count the copies
        // the tests make, so the automatic one is switched off first.
        await(AppDatabase::instance().setSetting(SettingKeys::autoBackup, QStringLiteral("0")));
        m_window = openAppWindow();
    }

    void cleanup() { m_window.reset(); }

    void themePageMarksAndApplies();
    void diagnosticsShowsTheFileAndCounts();
    void ownDetailsCheckedWhereTypedAndSaved();
    void backupsCreateListAndRestore();
    void restoreFromAnyFile();
    void failedRestoreSaysWhy();
    void automaticBackupSwitchIsStored();
    void backupFolderCanBeChosen();
    void operationsGoToExportsAsCsvOrWorkbook();
    void pinSettingsRules_data();
    void pinSettingsRules();
    void gateWithAPin();
    void pinChangesTakeEffectAtOnce();
    void lockModes();
};

void MaintenancePagesTest::themePageMarksAndApplies()
{
    auto* page = open(new ThemeSettingsPage([this](ThemeMode mode) { m_window->_setThemeMode(mode); }));
    const auto checked = [page](const char* mode) {
        return page->findChild<RowCard*>(QStringLiteral("themeRow_") + QLatin1String(mode))
            ->findChild<GlyphLabel*>(QStringLiteral("checkMark"))
            ->isVisibleTo(page);
    };
    QTRY_VERIFY(checked("system"));
    QSignalSpy applied(m_window.get(), &BrevinkApp::themeApplied);
    QTest::mouseClick(page->findChild<RowCard*>(QStringLiteral("themeRow_dark")), Qt::LeftButton);
    QVERIFY(checked("dark") && !checked("system"));
    QVERIFY(applied.wait(5000));
    QCOMPARE(m_window->themeMode(), ThemeMode::Dark);
    page->closePage(false);

    auto* again = open(new ThemeSettingsPage([](ThemeMode) {}));
    QTRY_VERIFY(again->selected() == ThemeMode::Dark);
    QVERIFY(again->findChild<RowCard*>(QStringLiteral("themeRow_dark"))
                ->findChild<GlyphLabel*>(QStringLiteral("checkMark"))
                ->isVisibleTo(again));
}

void MaintenancePagesTest::diagnosticsShowsTheFileAndCounts()
{
    QCOMPARE(DiagnosticsPage::sizeText(1024), QStringLiteral("1,0\u00A0КБ"));
    QCOMPARE(DiagnosticsPage::sizeText(100), QStringLiteral("100\u00A0байт"));
    auto* page = open(new DiagnosticsPage);
    QTRY_VERIFY(!values(page).isEmpty());
    QStringList shown = values(page);
    // The program's version first, from the build's project version.
    QCOMPARE(shown.takeFirst(), QStringLiteral(BREVINK_PROJECT_VERSION));
    QCOMPARE(shown.value(0), QStringLiteral("8"));
    QCOMPARE(shown.value(2), db().databasePath());
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\u00A0КБ$")).match(shown.value(1)).hasMatch(),
             qPrintable(shown.value(1)));
    QCOMPARE(shown.mid(3), (QStringList{"в порядке", "нет", "1", "2", "2", "1", "3"}));

    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                   "VALUES ('INCOME', 10, '2025-03-01', 1, 1)");
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("refreshButton")), Qt::LeftButton);
    QTRY_COMPARE(values(page).value(8), QStringLiteral("3"));

    // "Ещё" names the program and its version under its tiles.
    page->closePage(false);
    m_window->shell()->select(5);
    auto* about = m_window->shell()->currentPage()->findChild<QLabel*>(QStringLiteral("aboutLine"));
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("Brevink " BREVINK_PROJECT_VERSION));
}

void MaintenancePagesTest::ownDetailsCheckedWhereTypedAndSaved()
{
    auto* page = open(new OwnDetailsPage);
    const auto field = [page](const char* name) {
        return page->findChild<TextField*>(QLatin1String(name) + QStringLiteral("Field"));
    };
    QTRY_VERIFY(field("account"));
    QCOMPARE(QApplication::focusWidget(), field("name")->edit());
    const QList<std::pair<const char*, QString>> typed{{"name", QStringLiteral("Иванов Иван Иванович")},
                                                       {"inn", QStringLiteral("500100732259")},
                                                       {"bik", QStringLiteral("044525974")},
                                                       {"account", QStringLiteral("40802810500000012345")},
                                                       {"address", QStringLiteral("г. Москва, ул. Лесная, 5")}};
    for (const auto& [name, text] : typed) {
        field(name)->edit()->setFocus();
        field(name)->edit()->selectAll();
        field(name)->edit()->insert(text); // QTest types ASCII only
    }
    // The key digit is one off: the account is refused under its own field, nothing is saved.
    QTest::keyClick(field("account")->edit(), Qt::Key_Return);
    QTRY_COMPARE(field("account")->error(),
                 QStringLiteral("Номер счёта не сходится с БИК банка: проверьте обе цифры по договору с банком"));
    QVERIFY(field("bik")->error().isEmpty());
    QVERIFY(await(db().getOwnDetails()).account.isEmpty());

    field("account")->edit()->selectAll();
    QTest::keyClicks(field("account")->edit(), QStringLiteral("40802810400000012345"));
    QTest::keyClick(field("account")->edit(), Qt::Key_Return);
    QCOMPARE(notice(), QStringLiteral("Реквизиты сохранены"));
    const OwnDetails saved = await(db().getOwnDetails());
    QCOMPARE(saved.account, QStringLiteral("40802810400000012345"));
    QCOMPARE(saved.address, QStringLiteral("г. Москва, ул. Лесная, 5"));
    // The tax settings show the same name.
    QCOMPARE(await(db().getTaxSettings(2025)).taxpayerName, QStringLiteral("Иванов Иван Иванович"));
}

void MaintenancePagesTest::backupsCreateListAndRestore()
{
    auto* page = open(new BackupPage);
    QTRY_VERIFY(page->bodyChildren().size() == 3); // actions, title and "Бэкапов пока нет"
    QVERIFY(page->findChildren<RowCard*>(QStringLiteral("backupRow")).isEmpty());

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("createBackupButton")), Qt::LeftButton);
    QTRY_COMPARE(page->findChildren<RowCard*>(QStringLiteral("backupRow")).size(), 1);
    const QString copy = await(db().listBackups()).first();
    const QString name = QFileInfo(copy).fileName();
    QCOMPARE(name, QStringLiteral("brevink-2025-03-15T10-20-30-123.db"));
    QCOMPARE(notice(), QStringLiteral("Бэкап создан: «%1»").arg(name));
    QCOMPARE(NoticeHost::of(page)->currentNotice()->findChild<QPushButton*>(QStringLiteral("noticeAction"))->text(),
             QStringLiteral("Показать"));
    // The row says when, how large and which kind; the file's name is its tooltip.
    auto* row = page->findChild<RowCard*>(QStringLiteral("backupRow"));
    QVERIFY2(QRegularExpression(QStringLiteral("^15 марта 2025, 10:20 · \\d+\u00A0КБ$"))
                 .match(row->titleLabel()->text())
                 .hasMatch(),
             qPrintable(row->titleLabel()->text()));
    QCOMPARE(row->subtitleLabel()->text(), QStringLiteral("создан вручную"));
    QCOMPARE(row->toolTip(), name);
    dismissNotices();

    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                   "VALUES ('INCOME', 10, '2025-03-01', 1, 1)");
    auto* restore = page->findChild<RowCard*>(QStringLiteral("backupRow"))->findChild<QToolButton*>("restoreButton");
    // The question names the copy as the list does, not by its file name.
    QTest::mouseClick(restore, Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget()));
    auto* question = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
    QCOMPARE(question->text(), QStringLiteral("Текущая база будет заменена копией «15 марта 2025, 10:20 · создан "
                                              "вручную». Перед заменой она будет сохранена в папке бэкапов."));
    question->reject();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    ConfirmDialog::setNextAnswerForTesting(false);
    QTest::mouseClick(restore, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(await(db().getDiagnosticInfo()).operationCount, 3); // not asked to, nothing happened

    ConfirmDialog::setNextAnswerForTesting(true);
    QTest::mouseClick(restore, Qt::LeftButton);
    const QString said = notice();
    QVERIFY2(said.startsWith(QStringLiteral("Бэкап восстановлен. Прежняя база сохранена в копии «brevink-")) &&
                 said.endsWith(QStringLiteral("-before-restore.db»")),
             qPrintable(said));
    QCOMPARE(await(db().getDiagnosticInfo()).operationCount, 2);
    QTRY_COMPARE(page->findChildren<RowCard*>(QStringLiteral("backupRow")).size(), 2); // with the safety copy
    QStringList kinds;
    for (RowCard* card : page->findChildren<RowCard*>(QStringLiteral("backupRow")))
        kinds << card->subtitleLabel()->text();
    QCOMPARE(kinds, (QStringList{"создан вручную", "перед восстановлением"}));
}

// A copy kept elsewhere is restored through the same question and checks, named by its file.
void MaintenancePagesTest::restoreFromAnyFile()
{
    const QString copy = await(db().createDatabaseBackup());
    QTemporaryDir elsewhere;
    const QString moved = QDir(elsewhere.path()).filePath(QStringLiteral("копия на флешке.db"));
    QVERIFY(QFile::rename(copy, moved));
    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                   "VALUES ('INCOME', 10, '2025-03-01', 1, 1)");
    auto* page = open(new BackupPage);
    FileDialog::setNextAnswerForTesting(moved);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("restoreFromFileButton")), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget()));
    auto* question = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
    QVERIFY(question->text().contains(QStringLiteral("«копия на флешке.db»")));
    question->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
    QTRY_COMPARE(await(db().getDiagnosticInfo()).operationCount, 2);
    QVERIFY(notice().startsWith(QStringLiteral("Бэкап восстановлен.")));
}

void MaintenancePagesTest::failedRestoreSaysWhy()
{
    const QString copy = await(db().createDatabaseBackup());
    auto* page = open(new BackupPage);
    QTRY_COMPARE(page->findChildren<RowCard*>(QStringLiteral("backupRow")).size(), 1);
    QFile::remove(copy);
    ConfirmDialog::setNextAnswerForTesting(true);
    QTest::mouseClick(page->findChild<RowCard*>(QStringLiteral("backupRow"))->findChild<QToolButton*>("restoreButton"),
                      Qt::LeftButton);
    QCOMPARE(notice(), QStringLiteral("Не удалось восстановить бэкап: Файл бэкапа не найден"));
    QTRY_VERIFY(page->findChildren<RowCard*>(QStringLiteral("backupRow")).isEmpty());
}

void MaintenancePagesTest::automaticBackupSwitchIsStored()
{
    auto* page = open(new BackupPage);
    auto* automatic = page->findChild<Switch*>(QStringLiteral("autoBackupSwitch"));
    QTest::qWait(50);
    QVERIFY(!automatic->isChecked());
    QTest::mouseClick(automatic, Qt::LeftButton);
    QTRY_COMPARE(await(db().getSetting(SettingKeys::autoBackup)), std::optional<QString>(QStringLiteral("1")));
    page->closePage(false);
    auto* again = open(new BackupPage);
    QTRY_VERIFY(again->findChild<Switch*>(QStringLiteral("autoBackupSwitch"))->isChecked());
}

// Another disk or a synced folder: the copies are made and listed there, a folder that takes no
// file is refused with why, and "По умолчанию" goes back to Documents/backups.
void MaintenancePagesTest::backupFolderCanBeChosen()
{
    auto* page = open(new BackupPage);
    auto* label = page->findChild<QLabel*>(QStringLiteral("backupFolderLabel"));
    QTRY_COMPARE(label->text(), QStringLiteral("Папка: ") + QDir::toNativeSeparators(BackupFiles::defaultFolder()));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("defaultBackupFolderButton"))->isVisible());

    QTemporaryDir elsewhere;
    const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("Яндекс Диск/бэкапы"));
    FileDialog::setNextAnswerForTesting(chosen);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("chooseBackupFolderButton")), Qt::LeftButton);
    QTRY_COMPARE(label->text(), QStringLiteral("Папка: ") + QDir::toNativeSeparators(chosen));
    QCOMPARE(notice(), QStringLiteral("Папка для бэкапов изменена"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("createBackupButton")), Qt::LeftButton);
    QTRY_COMPARE(page->findChildren<RowCard*>(QStringLiteral("backupRow")).size(), 1);
    QCOMPARE(QDir(chosen).entryList({QStringLiteral("*.db")}, QDir::Files).size(), 1);
    QVERIFY(!QDir(BackupFiles::defaultFolder()).exists() ||
            QDir(BackupFiles::defaultFolder()).entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty());

    // A file where the folder should be: refused, the choice stays.
    const QString file = QDir(elsewhere.path()).filePath(QStringLiteral("файл"));
    QFile(file).open(QIODevice::WriteOnly);
    FileDialog::setNextAnswerForTesting(file);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("chooseBackupFolderButton")), Qt::LeftButton);
    QTRY_VERIFY(notice().startsWith(QStringLiteral("Не удалось выбрать папку: ")));
    QCOMPARE(BackupFiles::folder(), chosen);

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("defaultBackupFolderButton")), Qt::LeftButton);
    QTRY_COMPARE(label->text(), QStringLiteral("Папка: ") + QDir::toNativeSeparators(BackupFiles::defaultFolder()));
    QTRY_VERIFY(page->findChildren<RowCard*>(QStringLiteral("backupRow")).isEmpty());
}

void MaintenancePagesTest::operationsGoToExportsAsCsvOrWorkbook()
{
    auto* page = open(new BackupPage);
    const QDir exports(QDir(m_home.documentsPath()).filePath(QStringLiteral("exports")));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("exportCsvButton")), Qt::LeftButton);
    const QString csv = exports.filePath(QStringLiteral("operations-2025-03-15T10-20-30-123.csv"));
    QCOMPARE(notice(), QStringLiteral("Операции выгружены: ") + QDir::toNativeSeparators(csv));
    dismissNotices();
    auto* excel = page->findChild<QPushButton*>(QStringLiteral("exportXlsxButton"));
    QCOMPARE(excel->text(), QStringLiteral("Экспорт операций в Excel"));
    QTest::mouseClick(excel, Qt::LeftButton);
    const QString xlsx = exports.filePath(QStringLiteral("operations-2025-03-15T10-20-30-123.xlsx"));
    QCOMPARE(notice(), QStringLiteral("Операции выгружены: ") + QDir::toNativeSeparators(xlsx));
    const XlsxReader book(xlsx);
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    QCOMPARE(book.cells(1).value(QStringLiteral("A1")).value, QStringLiteral("Дата"));
    QCOMPARE(exports.entryList(QDir::Files | QDir::Hidden).size(), 2); // nothing left aside
}

void MaintenancePagesTest::pinSettingsRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("four digits in blanks") << " 1234 " << true;
    QTest::newRow("six digits") << "123456" << true;
    QTest::newRow("two digits in blanks") << " 12 " << false;
    QTest::newRow("letters") << "abcd" << false;
    QTest::newRow("other digits") << "١٢٣٤" << false; // Arabic-Indic, not 0–9
}

void MaintenancePagesTest::pinSettingsRules()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QVERIFY(!isValidPin(QStringLiteral("1234567")));
    auto* page = open(new PinSettingsPage);
    QTest::qWait(50);
    QVERIFY(!page->isPinSet());
    QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("savePinButton"))->text(), QStringLiteral("Включить PIN"));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("removePinButton"))->isVisibleTo(page));
    QLineEdit* field = page->findChild<QLineEdit*>(QStringLiteral("newPinEdit"));
    field->setText(typed);
    page->findChild<QLineEdit*>(QStringLiteral("repeatPinEdit"))->setText(typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(notice(), accepted ? QStringLiteral("PIN включён") : QStringLiteral("PIN должен быть от 4 до 6 цифр"));
    QCOMPARE(storedHash().value_or(QString()), accepted ? hashPin(typed.trimmed()) : QString());
    QCOMPARE(page->isPinSet(), accepted);
    if (!accepted)
        return;
    QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("savePinButton"))->text(), QStringLiteral("Изменить PIN"));
    dismissNotices();
    // Changing or removing a PIN that is set asks for it first: without it, or with a wrong one,
    // nothing changes and the field says why.
    auto* current = page->findChild<TextField*>(QStringLiteral("currentPinField"));
    QVERIFY(current->isVisibleTo(page));
    auto* remove = page->findChild<QPushButton*>(QStringLiteral("removePinButton"));
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(current->error(), QStringLiteral("Введите текущий PIN"));
    current->edit()->setText(QStringLiteral("0000"));
    field->setText(QStringLiteral("9999"));
    page->findChild<QLineEdit*>(QStringLiteral("repeatPinEdit"))->setText(QStringLiteral("9999"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(current->error(), QStringLiteral("Неверный текущий PIN"));
    QVERIFY(current->edit()->text().isEmpty());
    QCOMPARE(storedHash().value_or(QString()), hashPin(typed.trimmed()));
    current->edit()->setText(typed.trimmed());
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(notice(), QStringLiteral("PIN отключён"));
    QVERIFY(storedHash().value_or(QString()).isEmpty());
    QVERIFY(field->text().isEmpty());
    QVERIFY(!current->isVisibleTo(page));
}

void MaintenancePagesTest::gateWithAPin()
{
    QVERIFY(!m_window->pinGate()->isLocked()); // no PIN: straight to the content
    await(LocalSettings::setString(SettingKeys::pinHash, hashPin(QStringLiteral("2468"))));
    m_window = openAppWindow();
    PinGate* gate = m_window->pinGate();
    QVERIFY(gate->isLocked());
    QVERIFY(!m_window->shell()->isVisible());
    QCOMPARE(gate->pinEdit()->echoMode(), QLineEdit::Password);

    // The sections cannot be reached underneath.
    QTest::keyClick(gate->pinEdit(), Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(m_window->shell()->selectedIndex(), 0);

    gate->pinEdit()->setText(QStringLiteral("1357"));
    QTest::keyClick(gate->pinEdit(), Qt::Key_Return);
    QCOMPARE(gate->error(), QStringLiteral("Неверный PIN"));
    QCOMPARE(gate->pinEdit()->text(), QString()); // cleared: the next attempt is typed afresh
    gate->pinEdit()->setText(QStringLiteral(" 2468"));
    QTest::mouseClick(gate->findChild<QPushButton*>(QStringLiteral("unlockButton")), Qt::LeftButton);
    QVERIFY(gate->isLocked()); // compared exactly as typed
    gate->pinEdit()->setText(QStringLiteral("2468"));
    QTest::keyClick(gate->pinEdit(), Qt::Key_Return);
    QVERIFY(!gate->isLocked());
    QVERIFY(gate->error().isEmpty());
    // Ctrl+L locks at once, from wherever the focus is in the window.
    QTest::keySequence(m_window->shell()->currentPage(), PinGate::lockKeys);
    QVERIFY(gate->isLocked());
    gate->pinEdit()->setText(QStringLiteral("2468"));
    QTest::keyClick(gate->pinEdit(), Qt::Key_Return);
    QVERIFY(!gate->isLocked());
    QVERIFY(gate->pinEdit()->text().isEmpty());

    // A question of the application's own open when the user leaves: it used to keep the lock
    // away. Now it waits hidden behind the lock screen, and so does a notice, until the PIN.
    ConfirmDialog::ask(m_window->shell(), QStringLiteral("Вопрос"), QStringLiteral("Текст"), QStringLiteral("Да"),
                       [] {});
    QTRY_VERIFY(QApplication::activeModalWidget());
    const QPointer<QWidget> question = QApplication::activeModalWidget();
    NoticeHost* notices = NoticeHost::of(m_window.get());
    notices->showSticky(QStringLiteral("Файл сохранён"), QStringLiteral("Показать"), [] {});
    QVERIFY(notices->isVisible());
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(gate->isLocked());
    QVERIFY(!question->isVisible());
    QVERIFY(!notices->isVisible());
    gate->pinEdit()->setText(QStringLiteral("2468"));
    gate->_unlock();
    QVERIFY(question && question->isVisible());
    QVERIFY(notices->isVisible());
    question->close();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // A file dialog may be the platform's own window: choosing a file is not leaving.
    auto* files = new QFileDialog(m_window.get());
    files->show();
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!gate->isLocked());
    delete files;

    // Leaving the foreground locks again with an empty field; coming back does nothing.
    gate->pinEdit()->setText(QStringLiteral("99"));
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(gate->isLocked());
    QVERIFY(gate->pinEdit()->text().isEmpty());
    gate->pinEdit()->setText(QStringLiteral("2468"));
    gate->_unlock();
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(!gate->isLocked());
}

// "PIN включён" used to protect nothing until the next start: the gate kept the hash it read.
void MaintenancePagesTest::pinChangesTakeEffectAtOnce()
{
    PinGate* gate = m_window->pinGate();
    auto* page = open(new PinSettingsPage);
    QLineEdit* pin = page->findChild<QLineEdit*>(QStringLiteral("newPinEdit"));
    QLineEdit* repeat = page->findChild<QLineEdit*>(QStringLiteral("repeatPinEdit"));
    pin->setText(QStringLiteral("2468"));
    repeat->setText(QStringLiteral("2486"));
    QTest::keyClick(repeat, Qt::Key_Return);
    auto* mismatch = page->findChild<QLabel*>(QStringLiteral("repeatPinMessage"));
    QVERIFY(mismatch && mismatch->isVisibleTo(page));
    QCOMPARE(mismatch->text(), QStringLiteral("PIN-коды не совпадают"));
    QTest::qWait(50);
    QVERIFY(storedHash().value_or(QString()).isEmpty());

    repeat->setText(QStringLiteral("2468"));
    QTest::keyClick(repeat, Qt::Key_Return);
    QCOMPARE(notice(), QStringLiteral("PIN включён"));
    QVERIFY(!gate->isLocked()); // the user who set it is here
    QVERIFY(pin->text().isEmpty() && repeat->text().isEmpty());
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(gate->isLocked()); // in this run
    gate->pinEdit()->setText(QStringLiteral("2468"));
    gate->_unlock();
    QVERIFY(!gate->isLocked());

    dismissNotices();
    page->findChild<QLineEdit*>(QStringLiteral("currentPinEdit"))->setText(QStringLiteral("2468"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("removePinButton")), Qt::LeftButton);
    QCOMPARE(notice(), QStringLiteral("PIN отключён"));
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!gate->isLocked());
}

void MaintenancePagesTest::lockModes()
{
    await(LocalSettings::setString(SettingKeys::pinHash, hashPin(QStringLiteral("2468"))));
    m_window = openAppWindow();
    PinGate* gate = m_window->pinGate();
    QTRY_VERIFY(gate->isLocked());
    const auto unlock = [gate] {
        gate->pinEdit()->setText(QStringLiteral("2468"));
        gate->_unlock();
        QVERIFY(!gate->isLocked());
    };
    unlock();
    auto* page = open(new PinSettingsPage);
    QComboBox* mode = page->findChild<QComboBox*>(QStringLiteral("lockModeCombo"));
    QCOMPARE(mode->currentText(), QStringLiteral("При уходе из окна"));
    const auto choose = [mode](int index) {
        mode->setCurrentIndex(index);
        Q_EMIT mode->activated(index);
    };

    // On minimising: leaving the window no longer locks, minimising it does.
    choose(1);
    QTRY_COMPARE(gate->lockMode(), PinLockMode::Minimize);
    QCOMPARE(await(LocalSettings::getString(SettingKeys::pinLockMode)),
             std::optional<QString>(QStringLiteral("minimize")));
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!gate->isLocked());
    m_window->showMinimized();
    QTRY_VERIFY(gate->isLocked());
    m_window->showNormal();
    QTRY_VERIFY(!m_window->isMinimized());

    // After five minutes without input: input starts the five minutes again.
    choose(2);
    QTRY_COMPARE(gate->lockMode(), PinLockMode::Idle);
    // The platform may still be reporting the minimised state (and the gate locking on it) after
    // ours: unlocked once the mode no longer listens to it.
    QTest::qWait(50);
    if (gate->isLocked())
        unlock();
    QTimer* idle = gate->idleTimer();
    QVERIFY(idle->isActive());
    QCOMPARE(idle->interval(), PinGate::idleLockMs);
    idle->setInterval(1000);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(mode, &press);
    QCOMPARE(idle->interval(), PinGate::idleLockMs);
    QMetaObject::invokeMethod(idle, "timeout");
    QVERIFY(gate->isLocked());

    // The choice outlives the window.
    m_window = openAppWindow();
    QTRY_COMPARE(m_window->pinGate()->lockMode(), PinLockMode::Idle);
}

BREVINK_TEST_MAIN(MaintenancePagesTest, QApplication)
#include "tst_maintenance_pages.moc"
