/*
 * Drives the operations section of a real application window through clicks, keys and menus, then
 * checks what the page shows against what the database holds. Before every test the fixture fixes
 * the clock at 15 February 2024, opens a window and puts four known rows in the database; page()
 * then selects the section and waits for its first load. Rows a test needs at the start go in by
 * SQL before page(), since the page doesn't notice later writes to the file until it queries
 * again. Loading, saving and deleting finish after the click that starts them, so their results
 * are polled with the QTRY macros, while a plain QCOMPARE right after an action asserts that the
 * effect is immediate.
 */
#include "AppWindow.h"
#include "Await.h"
#include "TestMain.h"
#include "XlsxReader.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/operations/DateRangeDialog.h"
#include "pages/operations/ExportDialog.h"
#include "pages/operations/OperationsPage.h"
#include "pages/projects/ProjectsPage.h"
#include "shell/AppShell.h"
#include "widgets/ActionMenu.h"
#include "widgets/ClampedLabel.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/FileDialog.h"
#include "widgets/FormPage.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/OperationCardPainter.h"
#include "widgets/OperationListModel.h"
#include "widgets/OperationListView.h"
#include "widgets/PageStack.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <memory>

// Qt Test calls init() and cleanup() around each test function, and around each data row of the
// two data-driven ones, so no test inherits another's window or rows. The functions ending in
// _data only fill the table for their namesake.
class OperationsPageTest : public QObject
{
    Q_OBJECT

public:
    explicit OperationsPageTest(TestHome& home) : m_home(home) {}

private:
    // Held by reference, so the home has to outlive the test object. It gives SQL access beside
    // the application's own database layer, and the documents folder the export tests write to.
    TestHome& m_home;
    // Owns the window and with it the pages the tests point at; pointers taken from page() are
    // dead once cleanup() has run.
    std::unique_ptr<BrevinkApp> m_window;

    // Writes straight to the database without telling the window. A page already loaded keeps its
    // old rows until it runs a new query, which the search test relies on.
    void exec(const QString& sql) { m_home.execSql(sql); }

    // Selects section 1 and spins the event loop until the loading card is gone, so callers may
    // read the list at once. A timeout only logs a warning and the page is returned all the same;
    // the caller's next check is then what fails.
    OperationsPage* page()
    {
        m_window->shell()->select(1);
        auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
        if (!QTest::qWaitFor([&] { return !operations->findChild<QWidget*>(QStringLiteral("loadingCard")); }))
            qWarning("the operations did not arrive");
        return operations;
    }

    // Presses "Экспорт" and gives the builder it opens.
    static ExportDialog* openExportBuilder(OperationsPage* operations)
    {
        // The export button is a QToolButton, so click(), which looks for a QPushButton, can't
        // find it.
        QTest::mouseClick(operations->findChild<QToolButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
        const auto builder = [] { return qobject_cast<ExportDialog*>(QApplication::activeModalWidget()); };
        // The dialog may appear after the click has returned, hence the wait. The result is null
        // when no builder came up in time, so callers verify it before use.
        return QTest::qWaitFor([&] { return builder() != nullptr; }) ? builder() : nullptr;
    }

    // The titles of the listed cards, in order; "empty" when the empty state shows.
    static QStringList titles(OperationsPage* page)
    {
        if (page->findChild<QWidget*>(QStringLiteral("emptyState")))
            return {QStringLiteral("empty")};
        QStringList result;
        for (const Operation& op : page->listModel()->shownOperations())
            result << OperationCardPainter::title(op);
        return result;
    }

    // Shares its name with the test slot rangeLabel(), which takes no arguments; the parameter
    // tells the overloads apart. The returned text is what the page's own label shows, not a value
    // computed here.
    static QString rangeLabel(OperationsPage* page)
    {
        return page->findChild<QLabel*>(QStringLiteral("rangeLabel"))->text();
    }

    // Finds the button by object name among the page's descendants and sends a real mouse click,
    // so the whole path from button to list is exercised. The name must belong to an existing
    // QPushButton, as the result of the lookup isn't checked.
    static void click(OperationsPage* page, const char* name)
    {
        QTest::mouseClick(page->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }

private Q_SLOTS:
    // The order counts: the home is reset and the clock set before the window opens, so nothing in
    // it sees the real date, and the rows are replaced before any test selects the section.
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2024, 2, 15), QTime(12, 0)));
        m_window = openAppWindow();
        // Clears whatever operations the opened database already has, so the ids 1 to 4 are free
        // and the counts below are exact.
        exec("DELETE FROM operations");
        // Two rows share 10 February to test ordering within a day, one lies in January, and one
        // in December of the year before. Row 2 has no description, so its title comes from its
        // category. Without a filter the listed order is 2, 1, 3, 4.
        exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, "
             "category_id, account_id) VALUES "
             "(1, 'INCOME', 42000, 'Оплата проекта', '2024-02-10', 1, 1, NULL), "
             "(2, 'EXPENSE', 3490, NULL, '2024-02-10', 1, 2, NULL), "
             "(3, 'EXPENSE', 500, 'Такси', '2024-01-20', 1, 2, NULL), "
             "(4, 'INCOME', 1000, 'Аванс', '2023-12-05', 1, 1, NULL)");
    }
    // Destroys the window before the next init() resets the home beneath it.
    void cleanup() { m_window.reset(); }

    void opensOnTheCurrentMonth();
    void periodChips_data();
    void periodChips();
    void kindChips();
    void searchNarrowsInMemoryAndWidensFromTheDatabase();
    void totalsOfWhatIsListed();
    void pickedRangeOfOneDay();
    void deleteAsksAndCanBeUndone();
    void declinedDeletionKeepsTheRow();
    void menuActsOnItsOperationWhateverTheListBecomes();
    void duplicateIsANewOperationDatedToday();
    void editCanBeUndone();
    void emptyPeriodShowsTheEmptyState();
    void searchOffersTheOtherPeriods();
    void listIsAVirtualisedViewOutsideTheFrameScrollArea();
    void exportBuilderSavesTheFilteredOperations();
    void exportBuilderWithNothingOffersNoSaving();
    void exportBuilderSumsInTheBaseCurrency();
    void exportBuilderWritesAWorkbook();
    void staleSearchNeverReplacesANewerOne();
    void damagedRowShowsTheErrorCard();
    void failedDeletionSaysWhy();
    void keyboardShortcuts();
    void rangeLabel_data();
    void rangeLabel();
};

// With the clock at 15 February 2024 the page starts on the whole calendar month, so rows 3 and 4
// are left out. The chip for all dates is visible because a range is set.
void OperationsPageTest::opensOnTheCurrentMonth()
{
    OperationsPage* operations = page();
    QCOMPARE(rangeLabel(operations), QStringLiteral("01.02.2024 - 29.02.2024")); // a leap-year February
    QVERIFY(operations->findChild<QPushButton*>(QStringLiteral("allDatesChip"))->isVisible());
    QVERIFY(operations->findChild<QPushButton*>(QStringLiteral("allKindsChip"))->isChecked());
    // Newest first: the same day by id, highest first; no description shows the category.
    QCOMPARE(titles(operations), (QStringList{"Рабочие расходы", "Оплата проекта"}));
}

// Each row gives the day the clock is moved to, the chip to press, and the label and titles
// expected. The first one crosses a year: the month before 10 January 2024 is December 2023, which
// holds just row 4. The year row stops at January 2024, so row 4 is missing there and returns only
// under all dates.
void OperationsPageTest::periodChips_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("previous month in January") << QDate(2024, 1, 10) << "previousMonthChip"
                                               << "01.12.2023 - 31.12.2023" << QStringList{"Аванс"};
    QTest::newRow("this month") << QDate(2024, 1, 10) << "currentMonthChip"
                                << "01.01.2024 - 31.01.2024" << QStringList{"Такси"};
    QTest::newRow("year") << QDate(2024, 2, 15) << "currentYearChip"
                          << "01.01.2024 - 31.12.2024" << QStringList{"Рабочие расходы", "Оплата проекта", "Такси"};
    QTest::newRow("all dates") << QDate(2024, 2, 15) << "allDatesChip"
                               << "Все даты" << QStringList{"Рабочие расходы", "Оплата проекта", "Такси", "Аванс"};
}

void OperationsPageTest::periodChips()
{
    QFETCH(QDate, today);
    QFETCH(QString, chip);
    QFETCH(QString, label);
    QFETCH(QStringList, titles);
    OperationsPage* operations = page();
    // The window was opened on 15 February, so a chip that used a date remembered from then would
    // give the wrong range here: the previous month would come out as January instead of December.
    Clock::setNowForTesting(QDateTime(today, QTime(9, 0))); // read when the chip is pressed
    click(operations, qPrintable(chip));
    // The label is compared without polling because it changes within the click itself; the rows
    // come from a query and are polled for on the next line.
    QCOMPARE(rangeLabel(operations), label);
    // The fetched variable hides the helper of the same name, hence the qualified call.
    QTRY_COMPARE(OperationsPageTest::titles(operations), titles);
    // The chip that clears the period is offered only while there is a period to clear.
    QCOMPARE(operations->findChild<QPushButton*>(QStringLiteral("allDatesChip"))->isVisible(),
             label != QStringLiteral("Все даты"));
}

// The kind filter works within the current month: February has one income, row 1, and one expense,
// row 2. Going back to all kinds must bring both back in the original order.
void OperationsPageTest::kindChips()
{
    OperationsPage* operations = page();
    click(operations, "incomeChip");
    QTRY_COMPARE(titles(operations), QStringList{"Оплата проекта"});
    QVERIFY(operations->findChild<QPushButton*>(QStringLiteral("incomeChip"))->isChecked());
    click(operations, "expenseChip");
    QTRY_COMPARE(titles(operations), QStringList{"Рабочие расходы"});
    click(operations, "allKindsChip");
    QTRY_COMPARE(titles(operations), (QStringList{"Рабочие расходы", "Оплата проекта"}));
}

// Covers the two ways a query is answered. A longer query filters the rows already held, at once;
// a shorter one goes back to the database. Deleting a row by SQL in between makes the two
// distinguishable, since only a fresh query can miss it.
void OperationsPageTest::searchNarrowsInMemoryAndWidensFromTheDatabase()
{
    OperationsPage* operations = page();
    click(operations, "allDatesChip");
    QTRY_COMPARE(titles(operations).size(), 4);
    auto* search = operations->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    // Cyrillic letters have no Latin-1 key code, so each is sent as an unknown key carrying its
    // text, which is what the line edit inserts.
    for (const QChar ch : QStringLiteral("РАБ"))
        QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    // Upper-case "РАБ" matches regardless of case. "Такси" is listed too because its category is
    // "Рабочие расходы": the search looks at the category's name even when a description is what
    // the card shows.
    QTRY_COMPARE(titles(operations), (QStringList{"Рабочие расходы", "Такси"}));
    // A keystroke that narrows filters the rows held, at once: a row gone from the file behind
    // the page's back is still among them. Backspace widens the query and lists afresh.
    exec("DELETE FROM operations WHERE description = 'Такси'");
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QStringLiteral("О"), Qt::NoModifier);
    // A plain comparison on purpose: the query is now "РАБО" and the list must already be right
    // when the key event returns. The deleted "Такси" still being there proves that no query was
    // run.
    QCOMPARE(titles(operations), (QStringList{"Рабочие расходы", "Такси"}));
    // Back to "РАБ", a wider query. The rows held can't answer it for certain, so the list is read
    // again and "Такси" disappears.
    QTest::keyClick(search, Qt::Key_Backspace);
    QTRY_COMPARE(titles(operations), QStringList{"Рабочие расходы"});
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QStringLiteral("ОЧ"), Qt::NoModifier);
    QCOMPARE(titles(operations), QStringList{"Рабочие расходы"});
    // Makes the query "РАБОЧё", which no row contains. The message checked below quotes it exactly
    // as typed, mixed case included.
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QStringLiteral("ё"), Qt::NoModifier);
    QTRY_COMPARE(titles(operations), QStringList{"empty"});
    // Nothing found is not an empty ledger: the card says what was looked for.
    QCOMPARE(operations->findChild<QLabel*>(QStringLiteral("emptyStateTitle"))->text(),
             QStringLiteral("Ничего не найдено"));
    QCOMPARE(operations->findChild<QLabel*>(QStringLiteral("emptyStateMessage"))->text(),
             QStringLiteral("По запросу «РАБОЧё» операций нет. Измените запрос или период."));
    QVERIFY(!operations->findChild<QLabel*>(QStringLiteral("listTotals"))->isVisible());
    search->clear();
    // Three rows, not four: the period is still all dates, and "Такси" was really deleted above.
    QTRY_COMPARE(titles(operations).size(), 3);
}

// The totals line follows the period and the kind filter and adds in the base currency. Over all
// dates the income is 42 000 + 1 000 = 43 000, and the expenses are 3 490 + 500 × 90 = 48 490.
// With expenses only, the income part stays in the text as zero.
void OperationsPageTest::totalsOfWhatIsListed()
{
    exec("UPDATE operations SET currency_code = 'USD' WHERE id = 3"); // 500 $ at 90 ₽
    OperationsPage* operations = page();
    auto* totals = operations->findChild<QLabel*>(QStringLiteral("listTotals"));
    QTRY_COMPARE(titles(operations).size(), 2); // February
    QVERIFY(totals->isVisible());
    // The expected text has no-break spaces between thousands and a true minus sign before the
    // expenses. The export builder's sums use a plain hyphen instead, so the two formats can't be
    // swapped.
    QCOMPARE(totals->text(),
             QStringLiteral(
                 "2 операции · доходы +42\u00A0000,00 ₽ · расходы −3\u00A0490,00 ₽"));
    click(operations, "allDatesChip");
    QTRY_COMPARE(totals->text(),
                 QStringLiteral(
                     "4 операции · доходы +43\u00A0000,00 ₽ · расходы −48\u00A0490,00 ₽"));
    click(operations, "expenseChip");
    QTRY_COMPARE(
        totals->text(),
        QStringLiteral("2 операции · доходы +0,00 ₽ · расходы −48\u00A0490,00 ₽"));
    // Russian picks the noun by the last digits: 1 and 21 take "операция", 22 takes "операции", 5
    // takes "операций". The numbers 11 and 111 end in 1 yet take "операций", so testing the last
    // digit alone would fail here.
    const QList<QPair<int, QString>> forms{{1, "1 операция"},   {5, "5 операций"},   {11, "11 операций"},
                                           {21, "21 операция"}, {22, "22 операции"}, {111, "111 операций"}};
    // Calls the formatter directly with zero sums, as listing 111 real operations would add
    // nothing to the check of the wording.
    for (const auto& [count, start] : forms)
        QVERIFY(OperationsPage::totalsText({count, 0, 0}, QStringLiteral("₽")).startsWith(start));
}

// Opens the range dialog three times: dates picked in the calendars, dates typed, and a range
// refused. The range set by one round is where the next one begins.
void OperationsPageTest::pickedRangeOfOneDay()
{
    OperationsPage* operations = page();
    click(operations, "pickRangeButton");
    // The dialog is waited for after the click and then looked up again, since QTRY_VERIFY yields
    // no value.
    QTRY_VERIFY(qobject_cast<DateRangeDialog*>(QApplication::activeModalWidget()));
    auto* dialog = qobject_cast<DateRangeDialog*>(QApplication::activeModalWidget());
    auto* start = dialog->findChild<QCalendarWidget*>(QStringLiteral("startCalendar"));
    QCOMPARE(start->minimumDate(), QDate(2014, 1, 1));
    QCOMPARE(dialog->findChild<QCalendarWidget*>(QStringLiteral("endCalendar"))->maximumDate(), QDate(2026, 12, 31));
    // The dialog opens on the range the page already has, here the first day of February.
    QCOMPARE(dialog->start(), QDate(2024, 2, 1));
    start->setSelectedDate(QDate(2024, 2, 10));
    dialog->findChild<QCalendarWidget*>(QStringLiteral("endCalendar"))->setSelectedDate(QDate(2024, 2, 10));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
    QCOMPARE(rangeLabel(operations), QStringLiteral("10.02.2024 - 10.02.2024"));
    // Both ends of the range are inclusive: with start and end on 10 February, both operations of
    // that day are listed.
    QTRY_COMPARE(titles(operations), (QStringList{"Рабочие расходы", "Оплата проекта"}));

    // Both days typed by keys, from the first calendar: Tab leads to the second field.
    click(operations, "pickRangeButton");
    QTRY_VERIFY(qobject_cast<DateRangeDialog*>(QApplication::activeModalWidget()));
    dialog = qobject_cast<DateRangeDialog*>(QApplication::activeModalWidget());
    // Types into whatever has the focus when the dialog opens, which proves that the start date
    // can be entered without a click.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10.02.2024"));
    auto* endEdit = dialog->findChild<QLineEdit*>(QStringLiteral("endCalendarEdit"));
    endEdit->setFocus();
    // Selects the date already in the field so that the typed one replaces it instead of being
    // added to it.
    endEdit->selectAll();
    QTest::keyClicks(endEdit, QStringLiteral("12.02.2024"));
    QTest::keyClick(endEdit, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(rangeLabel(operations), QStringLiteral("10.02.2024 - 12.02.2024"));

    // An end before the start cannot be confirmed.
    click(operations, "pickRangeButton");
    QTRY_VERIFY(qobject_cast<DateRangeDialog*>(QApplication::activeModalWidget()));
    dialog = qobject_cast<DateRangeDialog*>(QApplication::activeModalWidget());
    // The dialog starts from 10 to 12 February, so moving the end to 1 February puts it before the
    // start.
    dialog->findChild<QCalendarWidget*>(QStringLiteral("endCalendar"))->setSelectedDate(QDate(2024, 2, 1));
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("confirmButton"))->isEnabled());
    dialog->reject();
    // Rejecting the dialog must leave the earlier range as it was.
    QCOMPARE(rangeLabel(operations), QStringLiteral("10.02.2024 - 12.02.2024"));
}

void OperationsPageTest::deleteAsksAndCanBeUndone()
{
    exec("UPDATE operations SET account_id = NULL, created_at = '2024-02-10 08:00:00' WHERE id = 1");
    OperationsPage* operations = page();
    auto* list = operations->findChild<OperationListView*>(QStringLiteral("operationList"));
    // The answer has to be set before the key press, since it is the deletion that asks for it.
    ConfirmDialog::setNextAnswerForTesting(true);
    // Row 1 is the second card, "Оплата проекта", the operation with id 1. The list also needs the
    // focus for the Delete key to act on its current row.
    list->setCurrentIndex(list->model()->index(1, 0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QTRY_COMPARE(titles(operations), QStringList{"Рабочие расходы"});
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Операция удалена"));
    auto* undo = notices->currentNotice()->findChild<QPushButton*>(QStringLiteral("noticeAction"));
    QCOMPARE(undo->text(), QStringLiteral("Отменить"));
    QTest::mouseClick(undo, Qt::LeftButton);
    QTRY_COMPARE(titles(operations), (QStringList{"Рабочие расходы", "Оплата проекта"}));
    // The id matters as much as the text. Operations of one day are ordered by id, highest first,
    // so id 1 belongs below id 2; restored under a new, higher id it would move to the top.
    QCOMPARE(operations->listModel()->operation(1).id, 1);
}

void OperationsPageTest::declinedDeletionKeepsTheRow()
{
    OperationsPage* operations = page();
    ConfirmDialog::setNextAnswerForTesting(false);
    operations->_deleteOperation(operations->listModel()->operation(0));
    // Nothing is expected to happen, so there is no state to poll for. The pause gives a deletion
    // started by mistake time to reach the database before the counts are read.
    QTest::qWait(100);
    QCOMPARE(titles(operations).size(), 2);
    // The database holds all four operations, while the page lists only February's two.
    QCOMPARE(await(AppDatabase::instance().getOperations()).size(), 4);
}

// A card's menu names its operation: a list reordered (a search keystroke) while it is open closes
// it, and a choice already made deletes that operation and only it.
void OperationsPageTest::menuActsOnItsOperationWhateverTheListBecomes()
{
    // Twenty operations on a single day, so id alone decides the order: "Кофе 20" is at row 0 and
    // "Кофе 15" at row 5.
    exec("DELETE FROM operations");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
         "INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, category_id) "
         "SELECT i, 'EXPENSE', i, 'Кофе ' || i, '2024-02-01', 1, 2 FROM n");
    OperationsPage* operations = page();
    auto* list = operations->findChild<OperationListView*>();
    OperationListModel* model = list->operationModel();
    QTRY_COMPARE(model->rowCount(), 20);
    // Opens the menu on the row that has the title now, and takes the newest menu, as earlier ones
    // may still be children of the list. The QPointer turns null if the list deletes its menu, so
    // callers can test for that.
    const auto menuOf = [&](const QString& title) {
        list->showMenu(int(titles(operations).indexOf(title)));
        return QPointer<ActionMenu>(list->findChildren<ActionMenu*>().last());
    };
    // The positions of the rows shown, among those listed, but for those `dropped` says.
    const auto shownPositions = [&](const std::function<bool(qint64)>& dropped) {
        QList<qsizetype> positions;
        for (qsizetype i = 0; i < model->listed().size(); ++i) {
            if (!dropped(model->listed().id(i)))
                positions << i;
        }
        return positions;
    };

    // A new list closes the open menu; a choice made just before still deletes its own operation,
    // not the one now at its row.
    QPointer<ActionMenu> menu = menuOf(QStringLiteral("Кофе 15"));
    QVERIFY(menu->isVisible());
    // The action is kept beyond the life of the open menu, in order to trigger it after the list
    // has changed.
    QAction* remove = menu->actions().last();
    QCOMPARE(remove->text(), QStringLiteral("Удалить"));
    QList<qsizetype> reversed = shownPositions([](qint64) { return false; });
    // Turning the order round moves "Кофе 15" away from row 5 and puts "Кофе 6" there. A menu that
    // remembered its row instead of its operation would now delete id 6.
    std::reverse(reversed.begin(), reversed.end());
    model->showOnly(reversed);
    QVERIFY(!menu->isVisible());
    ConfirmDialog::setNextAnswerForTesting(true);
    remove->trigger();
    // Counts the stored operations, not the rows shown; the next check makes sure that the one
    // missing is id 15.
    QTRY_COMPARE(await(AppDatabase::instance().getOperations()).size(), 19);
    QCOMPARE(m_home.rowText(QStringLiteral("SELECT id FROM operations WHERE id = ?"), 15), QString());
    QTRY_VERIFY(!titles(operations).contains(QStringLiteral("Кофе 15")));

    // An operation no longer listed is left alone.
    QTRY_COMPARE(model->rowCount(), 19);
    menu = menuOf(QStringLiteral("Кофе 3"));
    remove = menu->actions().last();
    // Hides id 3 in the list while it stays in the database. The menu's operation is then no
    // longer listed, and its choice must do nothing.
    model->showOnly(shownPositions([](qint64 id) { return id == 3 || id == 15; }));
    // The answer is yes, so a deletion that was wrongly attempted would go through and lower the
    // count below 19.
    ConfirmDialog::setNextAnswerForTesting(true);
    remove->trigger();
    QTest::qWait(100);
    QCOMPARE(await(AppDatabase::instance().getOperations()).size(), 19);

    // A search keystroke while the menu is open closes it.
    menu = menuOf(QStringLiteral("Кофе 7"));
    QVERIFY(menu->isVisible());
    QTest::keyClicks(operations->findChild<QLineEdit*>(QStringLiteral("searchEdit")), QStringLiteral("1"));
    // "Кофе 1" and the ten from 10 to 19 make eleven, less the deleted 15.
    QTRY_COMPARE(model->rowCount(), 10); // "Кофе 1", "Кофе 10" … "Кофе 19" but 15
    // Either outcome is accepted: the menu hidden, or already deleted, in which case the pointer
    // is null.
    QVERIFY(!menu || !menu->isVisible());
}

// "Дублировать": the editor opens filled in as the operation is, titled and dated as a new one,
// and saving adds an operation beside it.
void OperationsPageTest::duplicateIsANewOperationDatedToday()
{
    OperationsPage* operations = page();
    auto* list = operations->findChild<OperationListView*>();
    QTRY_VERIFY(list->operationModel()->rowCount() > 0);
    // A copy, not a reference: saving the duplicate changes the list, and the original's values
    // are compared after that. Row 0 is the operation with id 2, dated 10 February.
    const Operation original = list->operationModel()->operation(0);
    const qsizetype before = await(AppDatabase::instance().getOperations()).size();
    list->showMenu(0);
    auto* menu = list->findChildren<ActionMenu*>().last();
    // The menu's order is fixed here: edit at 0, duplicate at 1, delete last. Checking the text
    // next guards against triggering another action if the order changes.
    QAction* duplicate = menu->actions().at(1);
    QCOMPARE(duplicate->text(), QStringLiteral("Дублировать"));
    duplicate->trigger();
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 1);
    auto* editor = qobject_cast<AppPage*>(m_window->pageStack()->currentWidget());
    QCOMPARE(editor->title(), QStringLiteral("Новая операция"));
    // The date button appears once the editor has built its form, which can come after the page
    // itself is on the stack.
    QTRY_VERIFY(editor->findChild<QPushButton*>(QStringLiteral("dateButton")));
    QVERIFY(editor->findChild<QPushButton*>(QStringLiteral("dateButton"))
                ->text()
                .contains(Clock::now().date().toString(QStringLiteral("dd.MM.yyyy"))));
    QTest::mouseClick(qobject_cast<FormPage*>(editor)->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    const QList<Operation> stored = await(AppDatabase::instance().getOperations());
    QCOMPARE(stored.size(), before + 1);
    // The copy is recognised by what it shares with the original and by what must differ: a new
    // id, and today's date, 15 February, instead of 10 February.
    const auto copy = std::find_if(stored.begin(), stored.end(), [&](const Operation& op) {
        return op.id != original.id && op.amount == original.amount && op.description == original.description &&
               op.categoryId == original.categoryId && op.operationDate == Clock::now().date();
    });
    QVERIFY(copy != stored.end());
    // The original must still be there with its own date; an editor that saved over it would fail
    // this.
    QVERIFY(std::any_of(stored.begin(), stored.end(), [&](const Operation& op) {
        return op.id == original.id && op.operationDate == original.operationDate;
    }));
}

// A saved edit says so with "Отменить", which puts the operation back as it was stored: its
// fields, its id and creation time, and what it keeps beside it (the document's number).
void OperationsPageTest::editCanBeUndone()
{
    AppDatabase& db = AppDatabase::instance();
    OperationsPage* operations = page();
    auto* list = operations->findChild<OperationListView*>();
    QTRY_VERIFY(list->operationModel()->rowCount() > 0);
    const Operation original = list->operationModel()->operation(0);
    // The document number lives in a table of its own. It has to be inserted before the snapshot
    // on the next line is taken, so that the snapshot describes the operation as the edit finds
    // it.
    exec(QStringLiteral("INSERT INTO operation_documents (operation_id, number) VALUES (%1, '17')").arg(original.id));
    const QVariantMap before = await(db.getStoredOperation(original.id));
    list->showMenu(0);
    QAction* edit = list->findChildren<ActionMenu*>().last()->actions().at(0);
    QCOMPARE(edit->text(), QStringLiteral("Редактировать"));
    edit->trigger();
    QTRY_VERIFY(qobject_cast<FormPage*>(m_window->pageStack()->currentWidget()));
    auto* editor = qobject_cast<FormPage*>(m_window->pageStack()->currentWidget());
    QCOMPARE(editor->title(), QStringLiteral("Редактировать операцию"));
    QTRY_VERIFY(editor->saveButton() && editor->saveButton()->isEnabled());
    auto* description = editor->findChild<QLineEdit*>(QStringLiteral("descriptionEdit"));
    auto* document = editor->findChild<QLineEdit*>(QStringLiteral("documentEdit"));
    // The number is filled in from the database and may arrive late. Writing "18" before that
    // could see it overwritten by the "17" still to come.
    QTRY_COMPARE(document->text(), QStringLiteral("17"));
    description->setText(QStringLiteral("Изменённое описание"));
    document->setText(QStringLiteral("18"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    // Confirms that the edit reached the database; otherwise the undo below would pass with
    // nothing to undo.
    QCOMPARE(await(db.getStoredOperation(original.id)).value("description").toString(),
             QStringLiteral("Изменённое описание"));

    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Операция сохранена"));
    auto* undo = notices->currentNotice()->findChild<QPushButton*>(QStringLiteral("noticeAction"));
    QVERIFY(undo);
    QCOMPARE(undo->text(), QStringLiteral("Отменить"));
    QTest::mouseClick(undo, Qt::LeftButton);
    // Queries the database again on every poll until the stored operation equals the snapshot in
    // all its values. The operation was stored without a description, so the undo has to bring
    // back that absence too.
    QTRY_COMPARE(await(db.getStoredOperation(original.id)), before);
    // The database being right doesn't mean the page is: the list has to reload as well.
    QTRY_COMPARE(list->operationModel()->operation(0).description, original.description);
}

void OperationsPageTest::emptyPeriodShowsTheEmptyState()
{
    OperationsPage* operations = page();
    // Sets the range directly, because 2010 is before the earliest date the range dialog offers, 1
    // January 2014.
    operations->_setRange(QDate(2010, 1, 1), QDate(2010, 1, 31));
    QTRY_COMPARE(titles(operations), QStringList{"empty"});
    QVERIFY(!operations->findChild<OperationListView*>()->isVisible());
    // Clearing the range lists all dates, not the month the page opened on, so all four rows
    // appear.
    operations->_clearRange();
    QTRY_COMPARE(titles(operations).size(), 4);
    QVERIFY(operations->findChild<OperationListView*>()->isVisible());
    // The empty state has to be gone from the widget tree, not just hidden: titles() takes its
    // mere presence for an empty list.
    QVERIFY(!operations->findChild<QWidget*>(QStringLiteral("emptyState")));
}

// Nothing found in the period, but some in others: how many, and one click to see them.
void OperationsPageTest::searchOffersTheOtherPeriods()
{
    OperationsPage* operations = page();
    operations->_setRange(QDate(2010, 1, 1), QDate(2010, 1, 31));
    QTRY_COMPARE(titles(operations), QStringList{"empty"});
    auto* search = operations->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QStringLiteral("такси"), Qt::NoModifier);
    QPushButton* widen = nullptr;
    // Assigns inside the condition, so the button found by the last poll is the one used below.
    // The offer depends on a count over the other periods and may appear after the empty state
    // does.
    QTRY_VERIFY((widen = operations->findChild<QPushButton*>(QStringLiteral("emptyStateAction"))));
    QCOMPARE(operations->findChild<QLabel*>(QStringLiteral("emptyStateMessage"))->text(),
             QStringLiteral("В этом периоде по запросу «такси» операций нет, во всех периодах: 1."));
    // Widens the period but keeps the query, so just the January "Такси" is listed and not all
    // four operations.
    QTest::mouseClick(widen, Qt::LeftButton);
    QTRY_COMPARE(titles(operations), QStringList{"Такси"});
    // Found nowhere: no button to press.
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QStringLiteral("щщ"), Qt::NoModifier);
    // The query is now "таксищщ", as the letters were added to the text already there. The click
    // above had removed the period, so it is set again to return to the case of an empty period.
    operations->_setRange(QDate(2010, 1, 1), QDate(2010, 1, 31));
    QTRY_COMPARE(titles(operations), QStringList{"empty"});
    // Time for the count over other periods to finish; without it the missing button might only
    // mean that the answer hadn't come yet.
    QTest::qWait(50);
    QVERIFY(!operations->findChild<QPushButton*>(QStringLiteral("emptyStateAction")));
}

// A view inside a scroll area could grow to the height of its contents, and the page would scroll
// as a whole. The test rules that out by the widget's ancestors, by its height and by the position
// of the search field.
void OperationsPageTest::listIsAVirtualisedViewOutsideTheFrameScrollArea()
{
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
         "INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
         "SELECT 'INCOME', i, '2024-02-01', 1, 1 FROM n");
    OperationsPage* operations = page();
    auto* list = operations->findChild<OperationListView*>();
    // The 2 000 rows added on 1 February and the two fixture rows of that month.
    QTRY_COMPARE(list->model()->rowCount(), 2002);
    for (QWidget* up = list->parentWidget(); up; up = up->parentWidget())
        QVERIFY2(!qobject_cast<QScrollArea*>(up), "the list sits inside a scroll area");
    // Far below what 2 002 cards would need, so the list can't have been stretched to show them
    // all.
    QVERIFY(list->height() < ListCardPainter::cardHeight * 20); // it scrolls itself
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    // The search field and the filters stay where they are while the list scrolls.
    const QPoint searchAt =
        operations->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->mapTo(operations, QPoint());
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // Measured relative to the page, so the field would be seen to move if anything around the
    // list scrolled along.
    QCOMPARE(operations->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->mapTo(operations, QPoint()), searchAt);
}

// Walks one builder through a cancelled, a failed and a successful save. The first two must leave
// it open with its choices intact, and the file written at the end shows that those choices were
// used.
void OperationsPageTest::exportBuilderSavesTheFilteredOperations()
{
    OperationsPage* operations = page();
    click(operations, "incomeChip");
    QTRY_COMPARE(titles(operations), QStringList{"Оплата проекта"});
    ExportDialog* dialog = openExportBuilder(operations);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Конструктор экспорта"));
    // The builder exports what the page has filtered: one income, with the expense sum at zero.
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("exportCount"))->text(),
             QStringLiteral("Будет выгружено операций: 1"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("exportSums"))->text(),
             QStringLiteral("Всего доходов: +42\u00A0000,00 ₽  ·  Расходов: -0,00 ₽"));
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("idChip"))->isChecked());
    // These clicks toggle: the id column is off at first and goes on, the description column is on
    // and goes off. The header of the written file shows both.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("idChip")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("descriptionChip")), Qt::LeftButton);

    // Cancelling the save dialog keeps the builder open with its choices.
    FileDialog::setNextAnswerForTesting(QString());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveAsButton")), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->columns().value(QStringLiteral("id")));

    // A path that cannot be written: the reason in a notice, the builder still open.
    const QString blocked = QDir(m_home.documentsPath()).filePath(QStringLiteral("нет/такой/папки/отчёт.csv"));
    FileDialog::setNextAnswerForTesting(blocked);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveAsButton")), Qt::LeftButton);
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QVERIFY(notices->currentNotice()->text().startsWith(QStringLiteral("Ошибка сохранения файла: ")));
    QVERIFY(dialog->isVisible());

    const QString path = QDir(m_home.documentsPath()).filePath(QStringLiteral("мой отчёт.csv"));
    FileDialog::setNextAnswerForTesting(path);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveAsButton")), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The notice still holds the error of the failed attempt until the new one replaces it, hence
    // the polling. The path is shown with the platform's own separators.
    QTRY_COMPARE(notices->currentNotice()->text(), QStringLiteral("Отчёт сохранён: ") + QDir::toNativeSeparators(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Pins the text format to the byte: semicolons between fields, a point as the decimal sign,
    // quotes around names but not around the date, type or amount. The operation has no account,
    // which gives an empty quoted field.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("ID;Дата;Тип;Сумма;Валюта;Кошелек;Проект;Категория\n"
                            "1;2024-02-10;Доход;42000.0;₽;\"\";\"Основной проект\";"
                            "\"Услуги\"\n"));
}

// 3 490 $ at 90 ₽ is 314 100 ₽ in the builder's summary (it used to add 3 490 as roubles).
void OperationsPageTest::exportBuilderSumsInTheBaseCurrency()
{
    exec("UPDATE operations SET currency_code = 'USD' WHERE id = 2");
    OperationsPage* operations = page();
    QTRY_COMPARE(titles(operations).size(), 2);
    ExportDialog* dialog = openExportBuilder(operations);
    QVERIFY(dialog);
    QCOMPARE(
        dialog->findChild<QLabel*>(QStringLiteral("exportSums"))->text(),
        QStringLiteral("Всего доходов: +42\u00A0000,00 ₽  ·  Расходов: -314\u00A0100,00 ₽"));
    // Closes the modal dialog before cleanup() destroys the window under it.
    dialog->reject();
}

void OperationsPageTest::exportBuilderWritesAWorkbook()
{
    // Puts the expense in dollars, so that the amount column and the base currency column differ
    // and can't be mistaken for each other.
    exec("UPDATE operations SET currency_code = 'USD' WHERE id = 2");
    OperationsPage* operations = page();
    QTRY_COMPARE(titles(operations).size(), 2);
    ExportDialog* dialog = openExportBuilder(operations);
    QVERIFY(dialog);
    auto* xlsx = dialog->findChild<QRadioButton*>(QStringLiteral("xlsxRadio"));
    QCOMPARE(xlsx->text(), QStringLiteral("Excel (.xlsx)"));
    QTest::mouseClick(xlsx, Qt::LeftButton);
    QCOMPARE(dialog->format(), QStringLiteral("xlsx"));
    // The workbook is offered under a Russian name with its day; the text formats keep theirs.
    QCOMPARE(ExportDialog::suggestedFileName(QStringLiteral("xlsx"), QDate(2026, 12, 17)),
             QStringLiteral("операции-2026-12-17.xlsx"));
    QCOMPARE(ExportDialog::suggestedFileName(QStringLiteral("csv"), QDate(2026, 12, 17)),
             QStringLiteral("operations_report.csv"));
    // The chips choose the workbook's columns too: the id added, the currency left out. The
    // amount brings its sum in the base currency beside it.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("idChip")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("currencyChip")), Qt::LeftButton);

    const QString path = QDir(m_home.documentsPath()).filePath(QStringLiteral("книга.xlsx"));
    FileDialog::setNextAnswerForTesting(path);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveAsButton")), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_COMPARE(notices->currentNotice()->text(), QStringLiteral("Отчёт сохранён: ") + QDir::toNativeSeparators(path));
    const XlsxReader book(path);
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    const QMap<QString, XlsxReader::Cell> cells = book.cells(1);
    QStringList headers;
    // Reads one cell more than there are columns: an empty J1 shows that nothing follows the
    // description and that the currency column is really gone.
    for (const char* cell : {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1", "J1"})
        headers << cells.value(QLatin1String(cell)).value;
    QCOMPARE(headers, (QStringList{"ID", "Дата", "Тип", "Сумма", "Сумма в RUB", "Кошелек / Счет", "Проект", "Категория",
                                   "Описание", ""}));
    // Row 1 is the header and the operations follow in the page's order, so the expense with id 2
    // comes first.
    QCOMPARE(cells.value("A2").value, QStringLiteral("2"));
    QCOMPARE(cells.value("E2").value, QStringLiteral("-314100")); // 3 490 $ at 90 ₽, an expense
    QCOMPARE(cells.value("A4").value, QStringLiteral("Итого"));
    // The total is signed: 42 000 − 314 100 = −272 100. It is on row 4, right after the two
    // operations.
    QCOMPARE(cells.value("E4").value, QStringLiteral("-272100"));
}

void OperationsPageTest::exportBuilderWithNothingOffersNoSaving()
{
    OperationsPage* operations = page();
    operations->_setRange(QDate(2010, 1, 1), QDate(2010, 1, 31));
    QTRY_COMPARE(titles(operations), QStringList{"empty"});
    ExportDialog* dialog = openExportBuilder(operations);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("exportCount"))->text(),
             QStringLiteral("Будет выгружено операций: 0"));
    // With nothing to export the save button is disabled, but the builder still opens and can be
    // cancelled.
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("saveAsButton"))->isEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void OperationsPageTest::staleSearchNeverReplacesANewerOne()
{
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
         "INSERT INTO operations (operation_type, amount, description, operation_date, project_id, category_id) "
         "SELECT 'INCOME', i, 'Платёж ' || i, '2024-02-01', 1, 1 FROM n");
    OperationsPage* operations = page();
    auto* search = operations->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    // A slow search (30 000 matches), then at once a narrower one: the slow one is stopped on
    // the worker and its fate is never shown, neither its rows nor its interruption.
    search->setText(QStringLiteral("Платёж"));
    search->setText(QStringLiteral("Платёж 29999"));
    QTRY_COMPARE(titles(operations), QStringList{"Платёж 29999"});
    // The right answer is already on show; the pause gives a late result of the first search the
    // chance to replace it, which the next lines then rule out.
    QTest::qWait(300);
    QCOMPARE(titles(operations), QStringList{"Платёж 29999"});
    QVERIFY(!operations->findChild<QWidget*>(QStringLiteral("errorCard")));
}

void OperationsPageTest::damagedRowShowsTheErrorCard()
{
    // 31 February doesn't exist, so the stored text can't be turned into a date. The message has
    // to name the operation and the field, so that the user can find the row.
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (9, 'INCOME', 5, '2024-02-31', 1, 1)");
    m_window->shell()->select(1);
    auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
    QTRY_VERIFY(operations->findChild<QWidget*>(QStringLiteral("errorCard")));
    QCOMPARE(operations->findChild<ClampedLabel*>(QStringLiteral("errorMessage"))->text(),
             QStringLiteral("Некорректные данные в базе: операция №9, поле operation_date"));
    // The error takes the place of the list: no partial list is shown that could pass for a
    // complete one.
    QVERIFY(!operations->findChild<OperationListView*>()->isVisible());
    // The filters still work around the row, and the other sections are not affected.
    click(operations, "previousMonthChip");
    QTRY_COMPARE(titles(operations), QStringList{"Такси"});
    m_window->shell()->select(4);
    QTRY_VERIFY(m_window->shell()->currentPage()->findChild<QWidget*>(QStringLiteral("currencyCard_RUB")));
}

void OperationsPageTest::failedDeletionSaysWhy()
{
    // An SQLite trigger that aborts every deletion with its own text. That text must come through
    // to the end of the notice, and the row must remain listed.
    exec("CREATE TRIGGER keep BEFORE DELETE ON operations BEGIN SELECT RAISE(ABORT, 'запись защищена'); END");
    OperationsPage* operations = page();
    ConfirmDialog::setNextAnswerForTesting(true);
    operations->_deleteOperation(operations->listModel()->operation(0));
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Не удалось удалить операцию: запись защищена"));
    QCOMPARE(titles(operations).size(), 2);
}

void OperationsPageTest::keyboardShortcuts()
{
    OperationsPage* operations = page();
    // Shortcuts and focusWidget() depend on the window being active, which a test run doesn't
    // guarantee by itself.
    QApplication::setActiveWindow(m_window.get());
    QTest::keySequence(m_window.get(), QKeySequence::Find);
    QTRY_COMPARE(QApplication::focusWidget(), operations->findChild<QLineEdit*>(QStringLiteral("searchEdit")));
    // Ctrl+N: a new operation from any section; saving it reloads the section below.
    m_window->shell()->select(4);
    QTest::keySequence(m_window.get(), QKeySequence::New);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 1);
    QCOMPARE(qobject_cast<AppPage*>(m_window->pageStack()->currentWidget())->title(), QStringLiteral("Новая операция"));
    QTest::keySequence(m_window.get(), QKeySequence::New); // not over a form being filled in
    // The second press must not stack another editor on the first, so the count stays at one.
    QCOMPARE(m_window->pageStack()->openPageCount(), 1);
    qobject_cast<AppPage*>(m_window->pageStack()->currentWidget())->closePage(false);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    // Over a secondary page (the projects) it opens too.
    PageStack::open(m_window->shell()->currentPage(), new ProjectsPage);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 1);
    QTest::keySequence(m_window.get(), QKeySequence::New);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 2);
    QCOMPARE(qobject_cast<AppPage*>(m_window->pageStack()->currentWidget())->title(), QStringLiteral("Новая операция"));
    qobject_cast<AppPage*>(m_window->pageStack()->currentWidget())->closePage(false);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 1);
    // Ctrl+F from a page over another section: the page closes (it has no changes) and the
    // operations' search takes the keys.
    QTest::keySequence(m_window.get(), QKeySequence::Find);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    // The shell was on section 4, so the shortcut has to switch to the operations as well as close
    // the page.
    QTRY_COMPARE(m_window->shell()->selectedIndex(), 1);
    // The section's page was built anew on the way back: ask the shell for it.
    QTRY_COMPARE(QApplication::focusWidget(),
                 m_window->shell()->currentPage()->findChild<QLineEdit*>(QStringLiteral("searchEdit")));
}

// An invalid QDate stands for a missing bound, since the table's columns are plain dates. The four
// rows cover every combination of present and missing ends.
void OperationsPageTest::rangeLabel_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("label");
    QTest::newRow("both") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << "01.03.2024 - 31.03.2024";
    QTest::newRow("start only") << QDate(2024, 3, 1) << QDate() << "С 01.03.2024";
    QTest::newRow("end only") << QDate() << QDate(2024, 3, 31) << "До 31.03.2024";
    QTest::newRow("none") << QDate() << QDate() << "Все даты";
}

void OperationsPageTest::rangeLabel()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, label);
    // Turns the table's invalid dates into empty optionals, the form in which _rangeLabel() takes
    // an open end.
    const auto optional = [](QDate date) { return date.isValid() ? std::optional(date) : std::nullopt; };
    QCOMPARE(OperationsPage::_rangeLabel(optional(start), optional(end)), label);
}

// Runs the class under a QApplication, which widgets need. As the class is declared in a .cpp, its
// moc file has to be included after it; without that the meta-object Qt Test finds the slots by
// would be undefined at link time.
BREVINK_TEST_MAIN(OperationsPageTest, QApplication)
#include "tst_operations_page.moc"
