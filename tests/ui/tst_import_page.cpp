/*
 * Drives the bank statement import through the real window: a test writes a statement to disk,
 * queues it as the file dialog's answer, clicks the import button and checks the preview, the
 * database, the settings and the notices. The helpers build on each other: document() makes one
 * payment, writeStatement() joins four into a file, startImport() opens the page, and openImport()
 * also waits for its table model. Test methods share the window and the home directory, both
 * renewed around each test, so no test depends on another. Database calls go through await(),
 * while results that arrive through the event loop are polled with the QTRY macros.
 */
#include "AppWindow.h"
#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/SettingKeys.h"
#include "import/ImportRule.h"
#include "import/SingleByteCodec.h"
#include "models/Invoice.h"
#include "pages/import/CsvMappingDialog.h"
#include "pages/import/ImportPage.h"
#include "pages/import/ImportRulesPage.h"
#include "pages/import/ImportTableModel.h"
#include "pages/operations/OperationsPage.h"
#include "shell/AppShell.h"
#include "widgets/ClampedLabel.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/EmptyState.h"
#include "widgets/FileDialog.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {
// The user's own account. It stands in the statement header and on one side of each payment: as
// payee for an income, as payer for an expense.
const QString own = QStringLiteral("40802810900000000001");

// Builds one payment section in the 1C exchange format. The flag swaps both sides: with income
// true, %3 and %4 are the other account and the counterparty, and %5 and %6 are the own account
// and "ИП Я"; with false it is the reverse. The amount is inserted as given, so callers can try
// "50000.00", "300" or "1 200,50". The date and the payer's ИНН are the same in each section.
QString document(int number, const QString& amount, bool income, const QString& counterparty, const QString& purpose)
{
    const QString other = QStringLiteral("40702810000000000777");
    // All seven values go into one arg() call, which fills the places in a single pass, so a
    // percent sign inside a name or purpose is not taken for a place marker.
    return QStringLiteral("СекцияДокумент=Платежное поручение\nНомер=%1\nДата=05.03.2025\nСумма=%2\n"
                          "ПлательщикСчет=%3\nПлательщик=%4\nПлательщикИНН=7701234567\nПолучательСчет=%5\n"
                          "Получатель=%6\nНазначениеПлатежа=%7\nКонецДокумента\n")
        .arg(QString::number(number), amount, income ? other : own, income ? counterparty : QStringLiteral("ИП Я"),
             income ? own : other, income ? QStringLiteral("ИП Я") : counterparty, purpose);
}
} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each. A new test must be declared among those slots to be run.
class ImportPageTest : public QObject
{
    Q_OBJECT

public:
    // Keeps a reference, so the home object has to outlive the test object.
    explicit ImportPageTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    // Owns the window for the length of one test. Pages, dialogs and tables the tests fetch from
    // it are plain pointers that must not be used once it is reset.
    std::unique_ptr<BrevinkApp> m_window;

    // Writes the bytes unchanged, so the caller chooses the encoding. WriteOnly truncates, so a
    // second file of the same name replaces the first. The QFile closes on return, which flushes
    // the content before the import reads it.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(m_home.documentsPath());
        const QString path = QDir(m_home.documentsPath()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // A card bank's export in CP1251: two expenses and an income, amounts signed.
    QString writeCardExport()
    {
        // Column positions matter to the tests below: the date is 0, the amount 1 and the
        // description 2. The sign of the amount is the one hint of direction, and "12 000,00" has
        // a space between thousands and a decimal comma.
        return writeFile(
            QStringLiteral("card.csv"),
            SingleByteCodec::encode(QStringLiteral("\"Дата операции\";\"Сумма операции\";\"Описание\"\r\n"
                                                   "\"05.03.2025 10:00:00\";\"-450,00\";\"Кофейня\"\r\n"
                                                   "\"06.03.2025 11:00:00\";\"12 000,00\";\"Перевод от клиента\"\r\n"
                                                   "\"07.03.2025 12:00:00\";\"-99,90\";\"Облако\"\r\n"),
                                    SingleByteCodec::CodePage::Windows1251));
    }

    // Clicks "Импорт выписки" with `path` as the chosen file; the page, whatever it shows.
    ImportPage* startImport(const QString& path)
    {
        // Relies on init() having selected the operations page, since the import button is looked
        // up there.
        auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
        // The answer has to be queued before the click, because the click is what asks for a file.
        FileDialog::setNextAnswerForTesting(path);
        QTest::mouseClick(operations->findChild<QToolButton*>(QStringLiteral("importButton")), Qt::LeftButton);
        // The page is returned straight after the click, possibly before the file is read, so its
        // model may still be null. The cast gives null if something other than an import page is
        // on top.
        return qobject_cast<ImportPage*>(m_window->pageStack()->currentWidget());
    }

    // Polls until the column dialog exists and is visible, and returns null when the wait runs
    // out. Callers check the result before they use it.
    CsvMappingDialog* mappingDialog()
    {
        CsvMappingDialog* dialog = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            dialog = m_window->findChild<CsvMappingDialog*>();
            return dialog && dialog->isVisible();
        });
        // A dialog that was found but never became visible also counts as not shown.
        return shown ? dialog : nullptr;
    }

    // A key that was never stored reads as an empty string, so isEmpty() in the tests also covers
    // "nothing was saved".
    QString setting(const QString& key) { return await(AppDatabase::instance().getSetting(key)).value_or(QString()); }

    // Four payments, all dated 05.03.2025, which tests address by row: 0 is the income of 50000
    // from "ООО Ромашка", 1 and 3 are expenses to "ООО Хостинг", 2 is an expense to "ООО Связь".
    // Rows 1 and 3 share a payee on purpose of the rule tests, so changing names or order here
    // breaks them.
    QString writeStatement()
    {
        const QString text =
            QStringLiteral("1CClientBankExchange\nКодировка=UTF-8\nДатаНачала=01.03.2025\n"
                           "ДатаКонца=31.03.2025\nРасчСчет=%1\n")
                .arg(own) +
            document(1, "50000.00", true, QStringLiteral("ООО Ромашка"), QStringLiteral("Оплата счёта 7")) +
            document(2, "1 200,50", false, QStringLiteral("ООО Хостинг"), QStringLiteral("Хостинг")) +
            document(3, "300", false, QStringLiteral("ООО Связь"), QStringLiteral("Связь")) +
            document(4, "800", false, QStringLiteral("ООО Хостинг"), QStringLiteral("Домен")) +
            QStringLiteral("КонецФайла\n");
        return writeFile(QStringLiteral("statement.txt"), text.toUtf8());
    }

    // For files that need no question: a statement, or a CSV whose layout is already remembered.
    // With a new CSV layout the model waits for the dialog, so startImport() followed by
    // mappingDialog() is the way there.
    ImportPage* openImport(const QString& path)
    {
        ImportPage* page = startImport(path);
        // A timeout only prints a warning, and the page is still returned without a model; the
        // caller's own checks decide whether the test fails.
        if (page && !QTest::qWaitFor([page] { return page->model() != nullptr; }))
            qWarning("the statement was not previewed");
        return page;
    }

    // Counts all operations without a filter. Tests compare it with an earlier count, so they do
    // not depend on how many a fresh database holds.
    qint64 operationCount() { return await(AppDatabase::instance().getOperations()).size(); }

private Q_SLOTS:
    void init()
    {
        // The reset comes first, while no window is open, so that the category and the window
        // below work on the fresh data.
        TestHome::reset();
        // A second expense category, so a row has a choice to change to.
        await(AppDatabase::instance().addCategory({QStringLiteral("Хостинг"), OperationKind::Expense}));
        m_window = openAppWindow();
        // Brings up the operations page, which startImport() expects as the shell's current page.
        m_window->shell()->select(1);
    }
    // Runs after a failed test too, so the next reset never happens under a live window.
    void cleanup() { m_window.reset(); }

    void previewUntickChangeImportAndUndo();
    void sameFileTwiceAddsNothing();
    void paymentCreditedNextYearIsKnownAgain();
    void brokenFileShowsWhy();
    void cardExportAskedOnceThenRemembered();
    void mappingDialogKeepsOneAmountChoice();
    void cancelledMappingClosesThePage();
    void wrongMappingIsAskedAgain();
    void rememberLeavesRowsAlreadySet();
    void rememberMakesARuleFromTheRow();
    void rulesCanBeDeleted();
    void noRulesShowsHowToMakeOne();
    void statementWithoutPaymentsSaysSo();
    void roublesStayRoublesUnderAnotherBase();
    void paymentsGoToTheStatementsAccount();
    void clientFromTheStatementAndTheInvoiceItPays();
};

// Follows one import from preview to undo. Of four rows, 2 and 3 are unticked, row 1 gets another
// category, two operations are stored, and the notice's action removes them again.
void ImportPageTest::previewUntickChangeImportAndUndo()
{
    const qint64 before = operationCount();
    ImportPage* page = openImport(writeStatement());
    QVERIFY(page);
    ImportTableModel* model = page->model();
    QCOMPARE(model->rowCount(), 4);
    // The file has "1 200,50" with a plain space, while the table shows a no-break space between
    // the thousands. Typing an ordinary space into the expected text would make the comparison
    // fail.
    QCOMPARE(model->index(1, ImportTableModel::Amount).data().toString(), QStringLiteral("1\u00A0200,50 ₽"));
    QCOMPARE(model->index(0, ImportTableModel::Direction).data().toString(), QStringLiteral("Доход"));
    auto* button = page->findChild<QPushButton*>(QStringLiteral("importButton"));
    QCOMPARE(button->text(), QStringLiteral("Импортировать 4 операций"));

    // Space unticks the current row.
    QTableView* table = page->table();
    // Key events act on the current cell, so the table gets the focus and a current index before
    // each key is sent.
    table->setFocus();
    table->setCurrentIndex(model->index(2, ImportTableModel::Date));
    QTest::keyClick(table, Qt::Key_Space);
    table->setCurrentIndex(model->index(3, ImportTableModel::Date));
    QTest::keyClick(table, Qt::Key_Space);
    // 4 rows minus the 2 unticked leaves 2; the button's text follows the ticks at once, so no
    // waiting is needed.
    QCOMPARE(button->text(), QStringLiteral("Импортировать 2 операций"));

    // Enter on any cell edits the row's category in place; the list offers the row's kind only.
    table->setCurrentIndex(model->index(1, ImportTableModel::Amount));
    QTest::keyClick(table, Qt::Key_Return);
    // The editor is a child of the table only while a cell is being edited, so it can be looked up
    // only after Return.
    auto* choice = table->findChild<QComboBox*>(QStringLiteral("importChoice"));
    QVERIFY(choice);
    // The category added in init() makes sure there is a second entry to change to.
    QVERIFY(choice->count() >= 2);
    // However narrow the column, the editor is as wide as its longest entry.
    table->setColumnWidth(table->currentIndex().column(), 40);
    // Measures the entries in the combo box's own font, so the check holds for whatever font the
    // platform supplies.
    int widest = 0;
    for (int i = 0; i < choice->count(); ++i)
        widest = std::max(widest, choice->fontMetrics().horizontalAdvance(choice->itemText(i)));
    QTRY_VERIFY2(choice->width() > widest, qPrintable(QString::number(choice->width())));
    const qint64 category = choice->itemData(choice->count() - 1).toLongLong();
    // Without this the test could pass while changing nothing: if the last entry were the row's
    // present category, the later comparison would already be true.
    QVERIFY(category != model->candidate(1).categoryId);
    choice->setCurrentIndex(choice->count() - 1);
    QTest::keyClick(choice, Qt::Key_Return);
    QTRY_COMPARE(model->candidate(1).categoryId, category); // committed, and the editor closed

    QTest::mouseClick(button, Qt::LeftButton);
    // The import closes its own page when it is done, so an open page count of 0 is the signal
    // that the database can be read. Other tests wait in the same way.
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(operationCount(), before + 2);
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Импортировано: 2"));
    // The list shows what was imported: its period moved to the statement's month.
    auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
    QCOMPARE(operations->findChild<QLabel*>(QStringLiteral("rangeLabel"))->text(),
             QStringLiteral("01.03.2025 - 31.03.2025"));
    // Passes if the empty state is absent as well as if it exists but is hidden.
    QTRY_VERIFY(!operations->findChild<QWidget*>(QStringLiteral("emptyState")) ||
                !operations->findChild<QWidget*>(QStringLiteral("emptyState"))->isVisible());
    // The button on the notice undoes the whole import, so the count returns to its starting
    // value, not just one lower.
    QTest::mouseClick(notices->currentNotice()->findChild<QPushButton*>(QStringLiteral("noticeAction")),
                      Qt::LeftButton);
    QTRY_COMPARE(operationCount(), before);
}

// A payment of 29 December credited on 9 January is stored on the 9th (the income of the new
// year) and is found again there when the statement is opened once more.
void ImportPageTest::paymentCreditedNextYearIsKnownAgain()
{
    QString payment = document(1, "50000.00", true, QStringLiteral("ООО Ромашка"), QStringLiteral("Оплата счёта 7"));
    // Depends on the exact date line that document() writes. If that date changes, replace() finds
    // nothing and leaves the payment in March, so both places must be changed together.
    payment.replace(QStringLiteral("Дата=05.03.2025\n"), QStringLiteral("Дата=29.12.2025\nДатаПоступило=09.01.2026\n"));
    const QString path = writeFile(QStringLiteral("december.txt"),
                                   (QStringLiteral("1CClientBankExchange\nКодировка=UTF-8\nРасчСчет=%1\n").arg(own) +
                                    payment + QStringLiteral("КонецФайла\n"))
                                       .toUtf8());
    ImportPage* page = openImport(path);
    // The preview already shows the credited date, 09.01.2026, in place of the document date
    // 29.12.2025.
    QCOMPARE(page->model()->index(0, ImportTableModel::Date).data().toString(), QStringLiteral("09.01.2026"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("importButton")), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    const QList<Operation> stored = await(AppDatabase::instance().getOperations());
    // Looks for amount and date together, as the table may hold other operations besides this one.
    QVERIFY(std::any_of(stored.begin(), stored.end(), [](const Operation& op) {
        return op.amount == 50000 && op.operationDate == QDate(2026, 1, 9);
    }));
    page = openImport(path);
    // The duplicate check has to look at 9 January too; a search around the document date alone
    // would miss the stored operation.
    QVERIFY(page->model()->candidate(0).duplicate);
}

// Imports the same four payments twice. The second preview must recognise each row, leave it
// unticked and store nothing.
void ImportPageTest::sameFileTwiceAddsNothing()
{
    const QString path = writeStatement();
    ImportPage* page = openImport(path);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("importButton")), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    const qint64 after = operationCount();

    page = openImport(path);
    ImportTableModel* model = page->model();
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(model->candidate(row).duplicate && !model->candidate(row).selected);
    QVERIFY(
        page->findChild<QLabel*>(QStringLiteral("importFlags"))->text().contains(QStringLiteral("уже в журнале: 4")));
    auto* button = page->findChild<QPushButton*>(QStringLiteral("importButton"));
    // With no row ticked there is nothing to import, so the button is off.
    QVERIFY(!button->isEnabled());
    // Calls the import directly, past the disabled button, to check that the page itself refuses
    // an empty selection.
    page->_import();
    // No event marks "nothing happened", so a fixed pause gives a mistaken write time to reach the
    // database before the count.
    QTest::qWait(50);
    QCOMPARE(operationCount(), after);
}

// A file that cannot be read must leave the page open with an error card and no model. It uses
// neither openImport() nor writeFile(); the former would wait in vain for a model.
void ImportPageTest::brokenFileShowsWhy()
{
    QDir().mkpath(m_home.documentsPath());
    const QString path = QDir(m_home.documentsPath()).filePath(QStringLiteral("broken.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Has the opening line and the encoding but neither the account nor the closing "КонецФайла".
    // The empty statement tested further down has both, and opens normally.
    file.write("1CClientBankExchange\nКодировка=UTF-8\n");
    // The QFile stays in scope through the click, so it must be closed here for its buffered text
    // to reach the disk.
    file.close();
    auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
    FileDialog::setNextAnswerForTesting(path);
    QTest::mouseClick(operations->findChild<QToolButton*>(QStringLiteral("importButton")), Qt::LeftButton);
    auto* page = qobject_cast<ImportPage*>(m_window->pageStack()->currentWidget());
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("errorCard")));
    QVERIFY(!page->model());
}

// Goes through a CSV layout's whole life: guessed and confirmed, stored, reused without a
// question, then changed through the columns button.
void ImportPageTest::cardExportAskedOnceThenRemembered()
{
    const QString path = writeCardExport();
    ImportPage* page = startImport(path);
    CsvMappingDialog* dialog = mappingDialog();
    QVERIFY(dialog);
    // The columns are guessed from their titles.
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("dateColumn"))->currentText(),
             QStringLiteral("Дата операции"));
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("amountColumn"))->currentText(),
             QStringLiteral("Сумма операции"));
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("descriptionColumn"))->currentText(),
             QStringLiteral("Описание"));
    // Return accepts the guessed columns unchanged.
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(page->model());
    ImportTableModel* model = page->model();
    QCOMPARE(model->rowCount(), 3);
    // Direction comes from the sign: "-450,00" is an expense and "12 000,00" an income.
    QCOMPARE(model->index(0, ImportTableModel::Direction).data().toString(), QStringLiteral("Расход"));
    QCOMPARE(model->index(1, ImportTableModel::Direction).data().toString(), QStringLiteral("Доход"));
    QCOMPARE(model->index(1, ImportTableModel::Amount).data().toString(), QStringLiteral("12\u00A0000,00 ₽"));
    QCOMPARE(model->index(2, ImportTableModel::Purpose).data().toString(), QStringLiteral("Облако"));
    // The CSV states no period of its own; the one shown runs from the first row's date to the
    // last one's.
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("importAccount"))->text(),
             QStringLiteral("Файл: card.csv · период 05.03.2025 – 07.03.2025"));
    // The layout is saved in the background, so this waits for it before the same file is opened a
    // second time.
    QTRY_VERIFY(setting(SettingKeys::importCsvLayouts).contains(QStringLiteral("Дата операции")));

    const qint64 before = operationCount();
    // Offscreen, no window manager hands the activation back once the dialog is gone, as a desktop
    // does; the window's shortcuts need it.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Ctrl+Return imports from the keyboard, without the button.
    QTest::keyClick(page->table(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(operationCount(), before + 3);

    // The same layout again: no question, and every row is already there.
    page = openImport(path);
    QVERIFY(page && page->model());
    QVERIFY(!m_window->findChild<CsvMappingDialog*>());
    for (int row = 0; row < page->model()->rowCount(); ++row)
        QVERIFY(page->model()->candidate(row).duplicate);

    // "Столбцы" asks again with the kept choices; a new choice is shown and kept.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("columnsButton")), Qt::LeftButton);
    dialog = mappingDialog();
    QVERIFY(dialog);
    // In this mapping -1 means no column. The date is column 0, the signed amount column 1 and the
    // description column 2; the last place is the counterparty, still unset here.
    QCOMPARE(dialog->mapping(), (CsvMapping{0, 1, -1, -1, 2, -1}));
    auto* counterparty = dialog->findChild<QComboBox*>(QStringLiteral("counterpartyColumn"));
    // The same column may serve two roles: "Описание" becomes the counterparty while it stays the
    // description, hence the 2, 2 at the end of the mapping checked below.
    counterparty->setCurrentIndex(counterparty->findText(QStringLiteral("Описание")));
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_COMPARE(page->model()->index(0, ImportTableModel::Counterparty).data().toString(), QStringLiteral("Кофейня"));
    // Layouts are looked up by the file's header line, quotes included, so the text here must
    // match the first line of writeCardExport() exactly.
    QTRY_VERIFY(CsvMapping::forLayout(setting(SettingKeys::importCsvLayouts),
                                      QStringLiteral("\"Дата операции\";\"Сумма операции\";\"Описание\""),
                                      3) == (CsvMapping{0, 1, -1, -1, 2, 2}));
}

// Checks that a signed amount column and an income column exclude each other, and that confirming
// stays blocked while a date or an amount is missing.
void ImportPageTest::mappingDialogKeepsOneAmountChoice()
{
    ImportPage* page =
        startImport(writeFile(QStringLiteral("pair.csv"), QByteArray("Date;In;Out;Memo\n01.03.2025;5;;x\n")));
    CsvMappingDialog* dialog = mappingDialog();
    QVERIFY(dialog);
    auto* date = dialog->findChild<QComboBox*>(QStringLiteral("dateColumn"));
    auto* amount = dialog->findChild<QComboBox*>(QStringLiteral("amountColumn"));
    auto* income = dialog->findChild<QComboBox*>(QStringLiteral("incomeColumn"));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("confirmButton"));
    auto* missing = dialog->findChild<QLabel*>(QStringLiteral("mappingMissing"));
    // "Date" is guessed; nothing says where the amount is.
    QCOMPARE(date->currentText(), QStringLiteral("Date"));
    QVERIFY(!confirm->isEnabled());
    QCOMPARE(missing->text(), QStringLiteral("Выберите столбец суммы или столбцы прихода и расхода"));
    // Keyboard choices: the signed amount, then the income column, which clears the amount.
    amount->setFocus();
    // Entry 0 stands for no column, so the first Down reaches "Date" and the second "In". An
    // entry's index is therefore the file's column number plus one.
    QTest::keyClick(amount, Qt::Key_Down);
    QTest::keyClick(amount, Qt::Key_Down);
    QCOMPARE(amount->currentText(), QStringLiteral("In"));
    QVERIFY(confirm->isEnabled());
    income->setCurrentIndex(income->findText(QStringLiteral("In")));
    // Setting the index in code does not emit activated(), which Qt sends only for a user's
    // choice, so the signal is emitted by hand.
    Q_EMIT income->activated(income->currentIndex());
    QCOMPARE(amount->currentIndex(), 0);
    // "In" is entry 2 in the box but column 1 in the file, which is the number the mapping holds;
    // the amount has gone back to -1.
    QCOMPARE(dialog->mapping(), (CsvMapping{0, -1, 1, -1, -1, -1}));
    // Entry 0 takes the date away again. The income column is still set, so the message now asks
    // for the date alone.
    date->setCurrentIndex(0);
    QVERIFY(!confirm->isEnabled());
    QCOMPARE(missing->text(), QStringLiteral("Выберите столбец с датой"));

    // A page that goes (the window closing) takes its question with it.
    const QPointer<CsvMappingDialog> asked(dialog);
    delete page;
    QTRY_VERIFY(!asked || !asked->isVisible());
    // The dialog was never confirmed, so no layout may have been stored.
    QVERIFY(setting(SettingKeys::importCsvLayouts).isEmpty());
}

// Escape in the column dialog gives up the whole import: the page closes and no layout is
// remembered.
void ImportPageTest::cancelledMappingClosesThePage()
{
    startImport(writeCardExport());
    CsvMappingDialog* dialog = mappingDialog();
    QVERIFY(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QVERIFY(setting(SettingKeys::importCsvLayouts).isEmpty());
}

// A mapping that cannot read the file must show why and must not be stored, or the next import
// would repeat the mistake without asking.
void ImportPageTest::wrongMappingIsAskedAgain()
{
    ImportPage* page = startImport(writeCardExport());
    CsvMappingDialog* dialog = mappingDialog();
    QVERIFY(dialog);
    auto* date = dialog->findChild<QComboBox*>(QStringLiteral("dateColumn"));
    date->setCurrentIndex(date->findText(QStringLiteral("Описание")));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("errorCard")));
    QVERIFY(page->findChild<ClampedLabel*>(QStringLiteral("errorMessage"))
                ->text()
                .contains(QStringLiteral("Строка 2: дата «Кофейня» не читается")));
    QVERIFY(setting(SettingKeys::importCsvLayouts).isEmpty());
    // "Повторить" reads the file again and asks again.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
    QTRY_VERIFY(m_window->findChild<CsvMappingDialog*>());
}

// A rule made from a row sets the rows still waiting for one; rows an older rule or the user set
// keep what they have.
void ImportPageTest::rememberLeavesRowsAlreadySet()
{
    ImportPlanner::Reference reference;
    reference.projects = {Project{7, QStringLiteral("Основной"), std::nullopt, true}};
    reference.expenseCategories = {Category{12, QStringLiteral("Прочее"), OperationKind::Expense},
                                   Category{13, QStringLiteral("Связь"), OperationKind::Expense},
                                   Category{14, QStringLiteral("Хостинг"), OperationKind::Expense}};
    BankStatement statement;
    QList<ImportCandidate> candidates;
    // The four documents are identical, so the rule's text fits them all and only a row's own
    // state can decide whether it changes.
    for (int i = 0; i < 4; ++i) {
        BankDocument d;
        d.payeeName = QStringLiteral("ООО Хостинг");
        d.purpose = QStringLiteral("Оплата хостинга");
        statement.documents << d;
        ImportCandidate c;
        c.document = i;
        c.direction = BankDocument::Direction::Expense;
        c.kind = OperationKind::Expense;
        c.projectId = 7;
        c.categoryId = 12;
        c.needsAttention = i != 1; // row 1 was set by an older rule
        candidates << c;
    }
    // Row 1 is not waiting and already has category 13, as if an older rule had set it.
    candidates[1].categoryId = 13;
    ImportTableModel model(statement, candidates, reference);
    QVERIFY(model.setData(model.index(2, ImportTableModel::CategoryColumn), 13, Qt::EditRole)); // by hand
    // The rule was made from row 0 and sets category 14. Rows 0 and 3 go from 12 to 14, while row
    // 1, set earlier, and row 2, set by hand above, stay at 13.
    model.applyRule(ImportRule{QStringLiteral("ООО Хостинг"), 7, 14, QString()}, 0);
    QCOMPARE(model.candidate(0).categoryId, 14);
    QCOMPARE(model.candidate(1).categoryId, 13);
    QCOMPARE(model.candidate(2).categoryId, 13);
    QCOMPARE(model.candidate(3).categoryId, 14); // still waiting: it follows
}

// Makes a rule through the page's button and follows it into the settings, the other rows of this
// preview and a later import.
void ImportPageTest::rememberMakesARuleFromTheRow()
{
    const QString path = writeStatement();
    ImportPage* page = openImport(path);
    ImportTableModel* model = page->model();
    // No rules yet: every row took the defaults and is marked.
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(model->candidate(row).needsAttention);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("importFlags"))->text(),
             QStringLiteral("Без правила: 4 (подсвечены, проверьте проект и категорию)"));
    const qint64 hosting = model->choices(1, ImportTableModel::CategoryColumn).last().second;
    // Changes row 1 only; row 3, paid to the same company, keeps its old category until the rule
    // is made.
    QVERIFY(model->setData(model->index(1, ImportTableModel::CategoryColumn), hosting, Qt::EditRole));
    // The button works on the current row, so its text names that row's counterparty.
    page->table()->setCurrentIndex(model->index(1, ImportTableModel::CategoryColumn));
    auto* remember = page->findChild<QPushButton*>(QStringLiteral("rememberButton"));
    QCOMPARE(remember->text(), QStringLiteral("Запомнить для «ООО Хостинг»"));
    QTest::mouseClick(remember, Qt::LeftButton);

    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Правило сохранено: «ООО Хостинг»"));
    // Reads the rules back from the settings rather than the page, which shows that they were
    // really saved.
    const QList<ImportRule> rules = ImportRule::fromJson(setting(SettingKeys::importRules));
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules[0].text, QStringLiteral("ООО Хостинг"));
    QCOMPARE(rules[0].categoryId, hosting);
    // The other payment to the same company follows; the rest stay marked.
    QVERIFY(!model->candidate(1).needsAttention);
    QVERIFY(!model->candidate(3).needsAttention);
    QCOMPARE(model->candidate(3).categoryId, hosting);
    QVERIFY(model->candidate(2).needsAttention);
    // The rule covers rows 1 and 3, so 4 marked rows become 2: the income and "ООО Связь".
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("importFlags"))->text(),
             QStringLiteral("Без правила: 2 (подсвечены, проверьте проект и категорию)"));

    // The next import of a statement applies the rule from the start.
    page->closePage(false);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    page = openImport(path);
    QCOMPARE(page->model()->candidate(3).categoryId, hosting);
    QVERIFY(!page->model()->candidate(3).needsAttention);
}

// Deletes a stored rule while a preview lies open beneath the rules page, then makes a new one
// from that preview.
void ImportPageTest::rulesCanBeDeleted()
{
    AppDatabase& db = AppDatabase::instance();
    const Project project = await(db.getProjects()).first();
    const Category hosting = await(db.getCategories(OperationKind::Expense)).last();
    // The rules are stored before the statement is opened, so that the preview is planned with
    // them.
    await(db.setSetting(SettingKeys::importRules,
                        ImportRule::toJson({{QStringLiteral("ООО Хостинг"), project.id, hosting.id, QString()},
                                            {QStringLiteral("ООО Связь"), project.id, hosting.id, QString()}})));
    ImportPage* page = openImport(writeStatement());
    QVERIFY(!page->model()->candidate(1).needsAttention); // the rules apply

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("rulesButton")), Qt::LeftButton);
    auto* rulesPage = qobject_cast<ImportRulesPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(rulesPage);
    QTRY_COMPARE(rulesPage->findChildren<RowCard*>(QStringLiteral("ruleCard")).size(), 2);
    RowCard* first = rulesPage->findChildren<RowCard*>(QStringLiteral("ruleCard")).first();
    QCOMPARE(first->titleLabel()->text(), QStringLiteral("«ООО Хостинг»"));
    QCOMPARE(first->subtitleLabel()->text(), project.name + QStringLiteral(" · ") + hosting.name);

    // The answer must be queued before the action is triggered, since deleting asks for
    // confirmation.
    ConfirmDialog::setNextAnswerForTesting(true);
    for (QAction* action : first->menuButton()->menu()->actions()) {
        if (action->text() == QStringLiteral("Удалить"))
            action->trigger();
    }
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Правило удалено"));
    QTRY_COMPARE(rulesPage->findChildren<RowCard*>(QStringLiteral("ruleCard")).size(), 1);
    QList<ImportRule> rules = ImportRule::fromJson(setting(SettingKeys::importRules));
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules[0].text, QStringLiteral("ООО Связь"));

    // Back on the preview, a new rule joins the stored ones and does not bring the deleted one back.
    rulesPage->closePage(false);
    // The same preview comes back to the top, not a new one, so anything it remembered about the
    // rules is still there.
    QTRY_COMPARE(m_window->pageStack()->currentWidget(), page);
    // Row 0 is the income from "ООО Ромашка", which neither stored rule names.
    page->table()->setCurrentIndex(page->model()->index(0, ImportTableModel::CategoryColumn));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("rememberButton")), Qt::LeftButton);
    // One rule left plus one new makes 2. A preview that saved its earlier list would give 3, with
    // "ООО Хостинг" back among them.
    QTRY_COMPARE(ImportRule::fromJson(setting(SettingKeys::importRules)).size(), 2);
    rules = ImportRule::fromJson(setting(SettingKeys::importRules));
    // The new rule goes in front of the older one.
    QCOMPARE(rules[0].text, QStringLiteral("ООО Ромашка"));
    QCOMPARE(rules[1].text, QStringLiteral("ООО Связь"));
}

// Builds the page on its own, outside the page stack. The reset in init() leaves no rules stored,
// so the page shows its empty state instead of cards.
void ImportPageTest::noRulesShowsHowToMakeOne()
{
    ImportRulesPage page;
    QTRY_VERIFY(page.findChild<EmptyState*>());
    QVERIFY(page.findChildren<RowCard*>(QStringLiteral("ruleCard")).isEmpty());
}

// A complete statement with no payments is not an error: the page has a model with 0 rows, says so
// in its label and keeps the import button off.
void ImportPageTest::statementWithoutPaymentsSaysSo()
{
    ImportPage* page = openImport(writeFile(
        QStringLiteral("empty.txt"),
        QStringLiteral("1CClientBankExchange\nКодировка=UTF-8\nРасчСчет=%1\nКонецФайла\n").arg(own).toUtf8()));
    QVERIFY(page && page->model());
    QCOMPARE(page->model()->rowCount(), 0);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("importFlags"))->text(), QStringLiteral("В выписке нет платежей"));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("importButton"))->isEnabled());
}

void ImportPageTest::roublesStayRoublesUnderAnotherBase()
{
    // Changes the base currency before the statement is opened, so both the preview and the import
    // run under it.
    await(AppDatabase::instance().setBaseCurrency(QStringLiteral("USD")));
    ImportPage* page = openImport(writeStatement());
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("importButton")), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    OperationFilter filter;
    // Both ends are the day of the four payments, and the filter includes its ends, so exactly
    // those 4 are expected.
    filter.startDate = QDate(2025, 3, 5);
    filter.endDate = QDate(2025, 3, 5);
    const QList<Operation> imported = await(AppDatabase::instance().getOperations(filter));
    QCOMPARE(imported.size(), 4);
    for (const Operation& op : imported)
        QCOMPARE(op.currencyCode, QStringLiteral("RUB")); // the statement's roubles, not 50 000 dollars
}

// "Счёт": the account named with the statement's number is offered first; the one chosen takes
// the imported rows and is offered again for the next statement of that bank account.
void ImportPageTest::paymentsGoToTheStatementsAccount()
{
    AppDatabase& db = AppDatabase::instance();
    // The statement's account number is part of this account's name, and that is what the page
    // matches on. The second account has no number in its name.
    const qint64 named = await(db.addAccount({QStringLiteral("Точка ") + own, QStringLiteral("RUB"), 0, true}));
    const qint64 other = await(db.addAccount({QStringLiteral("Сбер"), QStringLiteral("RUB"), 0, true}));
    const QString path = writeStatement();
    ImportPage* page = openImport(path);
    QCOMPARE(page->accountChoice()->currentData().toLongLong(), named);
    page->accountChoice()->setCurrentIndex(page->accountChoice()->findData(other));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("importButton")), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    const QList<Operation> stored = await(db.getOperations());
    // The account of an operation is optional, so operations without one do not match and only the
    // 4 imported rows are counted.
    QCOMPARE(std::count_if(stored.begin(), stored.end(),
                           [other](const Operation& op) { return op.accountId == std::optional(other); }),
             4);

    page = openImport(path);
    // The choice made at the last import now wins over the account whose name holds the number.
    QCOMPARE(page->accountChoice()->currentData().toLongLong(), other);
    // "Без счёта" is a choice too, and is remembered as one.
    page->accountChoice()->setCurrentIndex(0);
    // The payments are all stored by now, so each row arrives unticked; without ticking one the
    // import would do nothing and the choice would not be kept.
    page->model()->toggle(0); // imported again on purpose: something to store
    page->_import();
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    page = openImport(path);
    QVERIFY(!page->accountChoice()->currentData().isValid());
}

// A payer becomes a client in one click, every row of its ИНН with it; an income naming an
// unpaid invoice is proposed as its payment, and importing it pays the invoice.
void ImportPageTest::clientFromTheStatementAndTheInvoiceItPays()
{
    AppDatabase& db = AppDatabase::instance();
    Client earlier; // the invoice went to a client kept without an ИНН
    earlier.name = QStringLiteral("Ромашка");
    Invoice invoice;
    invoice.number = 5;
    invoice.date = QDate(2025, 3, 1);
    invoice.clientId = await(db.addClient(earlier));
    // One unit at 150000 gives the invoice the same total as the first payment, whose purpose also
    // names its number and date.
    invoice.lines = {{QStringLiteral("Разработка"), 1, QStringLiteral("усл. ед."), 150000}};
    invoice.id = await(db.addInvoice(invoice));
    // Used instead of document() because the new client is filled from the payer's ИНН, КПП and
    // account, which have to be known values here. Both payments carry the same payer.
    const auto payment = [](int number, const QString& amount, const QString& purpose) {
        return QStringLiteral("СекцияДокумент=Платежное поручение\nНомер=%1\nДата=05.03.2025\nСумма=%2\n"
                              "ПлательщикСчет=40702810500000012345\nПлательщик=ООО «Ромашка»\n"
                              "ПлательщикИНН=7707083893\nПлательщикКПП=770701001\nПлательщикБИК=044525974\n"
                              "ПолучательСчет=%3\nПолучатель=ИП Я\nНазначениеПлатежа=%4\nКонецДокумента\n")
            .arg(QString::number(number), amount, own, purpose);
    };
    const QString text = QStringLiteral("1CClientBankExchange\nКодировка=UTF-8\nДатаНачала=01.03.2025\n"
                                        "ДатаКонца=31.03.2025\nРасчСчет=%1\n")
                             .arg(own) +
                         payment(1, "150000.00", QStringLiteral("Оплата по счёту № 5 от 01.03.2025. Без НДС")) +
                         payment(2, "999.00", QStringLiteral("Аванс")) + QStringLiteral("КонецФайла\n");
    ImportPage* page = openImport(writeFile(QStringLiteral("payments.txt"), text.toUtf8()));
    QVERIFY(page);
    ImportTableModel* model = page->model();
    QCOMPARE(model->index(0, ImportTableModel::InvoiceColumn).data().toString(), QStringLiteral("№ 5 от 01.03.2025"));
    // The advance names no invoice, so a dash is shown and nothing is proposed.
    QCOMPARE(model->index(1, ImportTableModel::InvoiceColumn).data().toString(), QStringLiteral("—"));
    auto* addClient = page->findChild<QPushButton*>(QStringLiteral("addClientButton"));
    // The client is made from row 1, so that row 0 can get it only through the shared ИНН.
    page->table()->setCurrentIndex(model->index(1, ImportTableModel::Date));
    QTRY_VERIFY(addClient->isVisible());
    QTest::mouseClick(addClient, Qt::LeftButton);
    QTRY_VERIFY(model->hasClient(0) && model->hasClient(1)); // the other row of the ИНН too
    // The current row has a client now, so there is nothing left to add and the button hides.
    QVERIFY(!addClient->isVisible());
    const QList<Client> clients = await(db.getClients());
    // Searches by ИНН, since the client added earlier has a similar name but no ИНН.
    const auto added = std::find_if(clients.begin(), clients.end(),
                                    [](const Client& client) { return client.inn == QLatin1String("7707083893"); });
    QVERIFY(added != clients.end());
    QCOMPARE(added->name, QStringLiteral("ООО «Ромашка»"));
    QCOMPARE(added->kpp, QStringLiteral("770701001"));
    QCOMPARE(added->account, QStringLiteral("40702810500000012345"));

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("importButton")), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    // There is a single invoice, so the first is the one meant. It must now point to an operation
    // and carry the payment's date.
    const Invoice paid = await(db.getInvoices()).first();
    QVERIFY(paid.paymentOperationId);
    QCOMPARE(paid.paidOn, std::optional(QDate(2025, 3, 5)));
    // Both payments are linked to the new client, the advance included, though it pays no invoice.
    QCOMPARE(m_home.rowText(QStringLiteral("SELECT count(*) FROM operation_clients WHERE client_id = ?"), added->id),
             QStringLiteral("2"));
    // The search finds them by the client's name, which their description carries.
    OperationFilter byName;
    // Lower case against "ООО «Ромашка»" checks that the search ignores case for Cyrillic letters
    // too.
    byName.query = QStringLiteral("ромашка");
    QCOMPARE(await(db.getOperations(byName)).size(), 2);
    // The next statement finds the client again by its ИНН.
    page = openImport(writeFile(QStringLiteral("payments2.txt"),
                                (QStringLiteral("1CClientBankExchange\nКодировка=UTF-8\nДатаНачала=01.04.2025\n"
                                                "ДатаКонца=30.04.2025\nРасчСчет=%1\n")
                                     .arg(own) +
                                 payment(9, "10.00", QStringLiteral("Ещё")) + QStringLiteral("КонецФайла\n"))
                                    .toUtf8()));
    // The client is found as soon as the preview is ready, with no click, so the button for adding
    // one stays hidden.
    QVERIFY(page->model()->hasClient(0));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("addClientButton"))->isVisible());
}

// Widgets need a QApplication. The moc include below is required because a class with Q_OBJECT is
// declared in this source file and not in a header.
BREVINK_TEST_MAIN(ImportPageTest, QApplication)
#include "tst_import_page.moc"
