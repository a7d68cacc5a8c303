/*
 * Drives the operation form through a real application window the way a user would, then checks
 * what reached the database, the notices and the page stack. Before each test the home is reset,
 * the clock is fixed at noon on 15 June 2024, a new window is opened and the operations table is
 * emptied, in that order; afterwards the window is destroyed. A test prepares rows by SQL or
 * through the database object, opens the form over the current section, and types, chooses and
 * clicks with the small helpers. Saving and loading finish on later turns of the event loop, so
 * tests wait for the stack to become empty before they read stored operations back. Checks that
 * something did not happen wait a short fixed time first, otherwise they would pass before a late
 * effect could show.
 */
#include "AppWindow.h"
#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/operations/AddOperationPage.h"
#include "pages/operations/OperationsPage.h"
#include "shell/AppShell.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/FormPage.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/OperationListModel.h"
#include "widgets/PageStack.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <SQLiteCpp/Database.h>
#include <memory>

class OperationEditorTest : public QObject
{
    Q_OBJECT

public:
    explicit OperationEditorTest(TestHome& home) : m_home(home) {}

private:
    // Held by reference and not owned, so the home has to outlive the test object.
    TestHome& m_home;
    // Exists between init() and cleanup() only, so pointers to pages taken from it must not be
    // kept across tests or data rows.
    std::unique_ptr<BrevinkApp> m_window;

    AppDatabase& db() { return AppDatabase::instance(); }
    void exec(const QString& sql) { m_home.execSql(sql); }

    // Opens the editor over the current section and waits for its lists.
    AddOperationPage* open(AddOperationPage* editor)
    {
        // After this call the page is reached through the window's stack; tests keep the plain
        // pointer only while the page is open.
        PageStack::open(m_window->shell()->currentPage(), editor);
        // The form is built when the lists arrive and shown on the next turn of the event loop.
        if (!QTest::qWaitFor([&] { return editor->saveButton() && editor->saveButton()->isVisible(); }))
            qWarning("the editor's lists did not arrive");
        // A timeout is logged but does not fail the test here: the same pointer comes back, and
        // its save button may still be null.
        return editor;
    }

    // Leaving out the kind opens the form as the general add button would; passing one presets it,
    // which also changes how the category is chosen.
    AddOperationPage* openNew(std::optional<OperationKind> kind = std::nullopt)
    {
        return open(new AddOperationPage(std::nullopt, kind));
    }

    // Reads every operation and searches by id, so the result is the current database state and
    // not the form's. An unknown id gives a default Operation instead of a failure, which the
    // caller's comparison then has to catch.
    Operation stored(qint64 id)
    {
        for (const Operation& op : await(db().getOperations()))
            if (op.id == id)
                return op;
        return {};
    }

    // Builds the object name from the field's short name, so "amount" looks up "amountEdit"
    // anywhere below the page. The result is null when there is no such child, as before the form
    // is built.
    static QLineEdit* edit(QWidget* page, const char* name)
    {
        return page->findChild<QLineEdit*>(QLatin1String(name) + QLatin1String("Edit"));
    }

    // Same naming rule as edit(): "payer" finds "payerCombo".
    static QComboBox* combo(QWidget* page, const char* name)
    {
        return page->findChild<QComboBox*>(QLatin1String(name) + QLatin1String("Combo"));
    }

    // Gives the text of a field's message only while its label is not hidden inside the page. Text
    // left in a hidden label therefore reads as no message, the same as a label that does not
    // exist.
    static QString message(QWidget* page, const char* name)
    {
        auto* label = page->findChild<QLabel*>(QLatin1String(name) + QLatin1String("Message"));
        return label && label->isVisibleTo(page) ? label->text() : QString();
    }

    // Replaces the whole content through key events, so the line edit's own input handling runs,
    // unlike with setText(). An empty text just clears the field.
    static void type(QLineEdit* line, const QString& text)
    {
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        // The characters travel as event text with an unknown key code. QTest::keyClicks()
        // converts to Latin-1 and would lose Cyrillic letters and the rouble sign.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // Chooses the entry whose text starts with `text`, as a user would.
    static void choose(QComboBox* box, const QString& text)
    {
        // The first match by prefix wins, so "USD" is enough to find "USD · $".
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemText(i).startsWith(text)) {
                box->setCurrentIndex(i);
                // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made
                // by the user. Without this line, code listening for such a choice would not run.
                Q_EMIT box->activated(i);
                return;
            }
        }
        // Without a match the selection stays as it was and the test goes on, so the failure
        // appears at a later check.
        qWarning("no entry %s", qPrintable(text));
    }

    // Counts every page on the stack, so it is also false while a project or category form lies
    // over the editor. It turns true after a save or a discard, which is why tests wait on it.
    bool closed() { return m_window->pageStack()->openPageCount() == 0; }

    // Saves settings for the year of the fixed clock, so init() must have run. Fields not set here
    // keep the defaults of TaxSettings.
    void limit(double npdLimit)
    {
        TaxSettings settings;
        settings.year = Clock::now().date().year(); // the new operation's year
        settings.regime = TaxRegime::Npd;
        settings.npdLimit = npdLimit;
        await(db().saveTaxSettings(settings));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so rows cannot
    // see one another's operations.
    void init()
    {
        TestHome::reset();
        // Fixed before the window opens, so that anything dated during start-up already sees this
        // day. The expected dates and the yearly totals below depend on it.
        Clock::setNowForTesting(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
        m_window = openAppWindow();
        // Lets tests use first() and size() on the list knowing it holds just their own rows.
        // Projects and categories stay: the SQL below refers to project 1, income category 1 and
        // expense category 2.
        exec("DELETE FROM operations");
    }
    // Runs after a failed test too, so the old window is gone before the next init() resets the
    // home.
    void cleanup() { m_window.reset(); }

    void amounts_data();
    void amounts();
    void editingShowsTheStoredValues();
    void presetIncomeTakesItsOnlyCategory();
    void newProjectAndCategoryFromTheLists();
    void kindSwitchChoosesCategoryAndPayer();
    void accountFixesTheCurrency();
    void rateOfTheDayForAnotherCurrency();
    void limitWarning_data();
    void limitWarning();
    void limitQuestionSpeaksOfTheRegime_data();
    void limitQuestionSpeaksOfTheRegime();
    void failingWriteKeepsTheInput();
    void backArrowReportsNothing();
    void leavingWithChangesAsks_data();
    void leavingWithChangesAsks();
    void escapeClosesAnOpenListOnly();
    void longNamesKeepTheFormInside();
    void descriptionIsLimited();
    void typedDateIsStored();
    void addButtonAndRowsOpenTheEditor();
    void wheelScrollsThePageNotTheValue();
};

// Covers one accepted group and three kinds of refusal: too large, not positive, and not a number.
// The kinds differ in their message. For example, 1e308 still fits a double and is reported as too
// large, while 1e400 overflows it and is reported as not a number, like "1 00" with its incomplete
// digit group.
void OperationEditorTest::amounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("saved"); // 0: refused
    QTest::addColumn<QString>("message");
    const QString positive = QStringLiteral("Введите положительную сумму");
    QTest::newRow("12,5") << "12,5" << 12.5 << QString();
    QTest::newRow("0,99") << "0,99" << 0.99 << QString();
    QTest::newRow("12.5 with spaces around") << " 12.5 " << 12.5 << QString();
    // The upper bound itself is accepted; the next row is one kopeck above it and is refused.
    QTest::newRow("a trillion") << "1000000000000" << 1e12 << QString();
    QTest::newRow("past a trillion") << "1000000000000.01" << 0.0
                                     << QStringLiteral("Сумма не может быть больше 1 000 000 000 000");
    QTest::newRow("1e308") << "1e308" << 0.0 << QStringLiteral("Сумма не может быть больше 1 000 000 000 000");
    // A valid number above zero, but less than the smallest amount that can be stored, so it gets
    // the message for zero and not the one for malformed text.
    QTest::newRow("a fraction of a kopeck") << "0,001" << 0.0 << positive;
    // Amounts as people write and copy them: digit groups, a plus, the rouble sign.
    QTest::newRow("grouped with kopecks") << "150 000,50" << 150000.5 << QString();
    // No-break spaces are what formatted amounts contain when copied, including the one before the
    // currency sign.
    QTest::newRow("no-break spaces and rouble sign")
        << QStringLiteral("+1\u00A0234\u00A0567.89\u00A0₽") << 1234567.89 << QString();
    for (const char* refused : {"0", "-5"})
        QTest::newRow(refused) << QString::fromLatin1(refused) << 0.0 << positive;
    // Not a number at all: the message shows what is expected.
    for (const char* refused : {"", "abc", "1 00", "1,000.50", "inf", "nan", "1e400"})
        QTest::newRow(refused[0] ? refused : "empty")
            << QString::fromLatin1(refused) << 0.0 << QStringLiteral("Введите сумму числом, например 150 000,50");
}

void OperationEditorTest::amounts()
{
    QFETCH(QString, typed);
    QFETCH(double, saved);
    QFETCH(QString, message);
    AddOperationPage* editor = openNew();
    type(edit(editor, "amount"), typed);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    if (saved == 0) {
        // The local variable hides the method of the same name, hence this->. Validation answers
        // within the click, so no waiting is needed.
        QCOMPARE(this->message(editor, "amount"), message);
        // A save that was started by mistake would finish later; without the pause both checks
        // below could pass too early.
        QTest::qWait(100);
        QVERIFY(!closed());
        QVERIFY(await(db().getOperations()).isEmpty());
        return;
    }
    QTRY_VERIFY(closed());
    QCOMPARE(NoticeHost::of(m_window.get())->currentNotice()->text(), QStringLiteral("Операция сохранена"));
    const QList<Operation> all = await(db().getOperations());
    QCOMPARE(all.size(), 1);
    // QCOMPARE compares doubles with a relative tolerance, so parsed fractions need not match bit
    // for bit.
    QCOMPARE(all[0].amount, saved);
    QCOMPARE(all[0].kind, OperationKind::Expense); // a new operation without preset kind
    // The test never touched the category, so this is the one the form selected by itself for an
    // expense.
    QCOMPARE(all[0].categoryName, QStringLiteral("Рабочие расходы"));
    QCOMPARE(all[0].operationDate, QDate(2024, 6, 15));
}

void OperationEditorTest::editingShowsTheStoredValues()
{
    // Written by SQL to get values past the form: a missing description, and 1.239, which has more
    // digits than kopecks allow.
    exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, category_id) "
         "VALUES (1, 'EXPENSE', 42000, 'Ноутбук', '2024-05-02', 1, 2), (2, 'EXPENSE', 12.5, NULL, '2024-05-02', 1, 2), "
         "(3, 'EXPENSE', 1.239, NULL, '2024-05-02', 1, 2)");
    // Whole amounts show no kopecks, others show exactly two: 12.5 becomes "12,50" and 1.239 is
    // rounded to "1,24".
    const QList<QPair<qint64, QString>> cases{{1, "42\u00A0000"}, {2, "12,50"}, {3, "1,24"}}; // as Russian is written
    for (const auto& [id, text] : cases) {
        AddOperationPage* editor = open(new AddOperationPage(stored(id)));
        QCOMPARE(editor->title(), QStringLiteral("Редактировать операцию"));
        QCOMPARE(edit(editor, "amount")->text(), text);
        QCOMPARE(edit(editor, "description")->text(), id == 1 ? QStringLiteral("Ноутбук") : QString());
        QVERIFY(editor->findChild<QPushButton*>(QStringLiteral("dateButton"))->text().endsWith("02.05.2024"));
        // Saving without typing sends the formatted text back through the parser, so the form must
        // be able to read what it writes, no-break space included.
        QTest::keyClick(edit(editor, "amount"), Qt::Key_Return); // Enter saves, the field untouched
        QTRY_VERIFY(closed());
    }
    // The rounded text is what gets saved, so 1.239 turns into 1.24 although nobody edited it,
    // while 42000 survives the trip unchanged.
    QCOMPARE(stored(3).amount, 1.24);
    QCOMPARE(stored(1).amount, 42000.0);
}

void OperationEditorTest::presetIncomeTakesItsOnlyCategory()
{
    // The only income category: nothing to choose between.
    AddOperationPage* editor = openNew(OperationKind::Income);
    QVERIFY(editor->findChild<QPushButton*>(QStringLiteral("kindIncomeButton"))->isChecked());
    QCOMPARE(combo(editor, "category")->currentText(), QStringLiteral("Услуги"));
    editor->closePage(false);
    QTRY_VERIFY(closed());

    // With two, the user chooses: the first expense category is not offered either.
    await(db().addCategory({QStringLiteral("Аренда"), OperationKind::Income}));
    editor = openNew(OperationKind::Income);
    QVERIFY(editor->findChild<QWidget*>(QStringLiteral("payerField"))->isVisibleTo(editor));
    // Index -1 means nothing is selected. The save below must then be refused with a message at
    // the category, and the same page must still be usable afterwards.
    QCOMPARE(combo(editor, "category")->currentIndex(), -1);
    type(edit(editor, "amount"), QStringLiteral("100"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(message(editor, "category"), QStringLiteral("Выберите категорию"));
    choose(combo(editor, "category"), QStringLiteral("Услуги"));
    choose(combo(editor, "payer"), QStringLiteral("Юрлицо"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    // first() needs a non-empty list; the refused click wrote nothing, so this is the single
    // operation from the second click.
    const Operation saved = await(db().getOperations()).first();
    QCOMPARE(saved.kind, OperationKind::Income);
    QCOMPARE(saved.payerType, std::optional(PayerType::LegalEntity));
}

// Chooses the entry at `index` as the user does: the list opens and a click picks it.
static void pick(QComboBox* box, int index)
{
    // A real popup and click are used instead of choose(), because the last entry of these lists
    // is an action that opens another form. The row has to be within the visible part of the list.
    box->showPopup();
    QAbstractItemView* view = box->view();
    // On failure this macro returns from pick() only; the calling test is marked as failed but
    // continues.
    QTRY_VERIFY(view->isVisible());
    // The rectangle is in viewport coordinates, so the click has to go to the viewport and not to
    // the view.
    const QRect cell = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

void OperationEditorTest::newProjectAndCategoryFromTheLists()
{
    AddOperationPage* editor = openNew();
    type(edit(editor, "amount"), QStringLiteral("2 500"));
    // Amount and description are filled in first to prove that they survive a form opened above
    // and the reload of the lists.
    type(edit(editor, "description"), QStringLiteral("Хостинг"));
    QComboBox* projects = combo(editor, "project");
    QCOMPARE(projects->itemText(projects->count() - 1), QStringLiteral("Новый проект…"));
    // Every row of the list is a choice: no empty row (a separator draws as one) before the entry.
    for (int i = 0; i < projects->count(); ++i)
        QVERIFY2(!projects->itemText(i).isEmpty(), qPrintable(QString::number(i)));
    const QString before = projects->currentText();

    pick(projects, projects->count() - 1);
    // The new form is pushed during the click, so it is already the top page here, with the editor
    // still alive beneath it.
    auto* form = qobject_cast<FormPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(form && form != editor);
    QCOMPARE(form->title(), QStringLiteral("Новый проект"));
    QCOMPARE(projects->currentText(), before); // the entry itself is never the choice
    form->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("Сайт кофейни"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->currentWidget(), editor);
    // Waited for separately, because the new project may reach the list after the editor is back
    // on top.
    QTRY_COMPARE(projects->currentText(), QStringLiteral("Сайт кофейни"));
    QCOMPARE(edit(editor, "amount")->text(), QStringLiteral("2 500")); // the input stays
    QCOMPARE(edit(editor, "description")->text(), QStringLiteral("Хостинг"));

    // A category is made of the editor's kind and chosen; a form left unsaved changes nothing.
    QComboBox* categories = combo(editor, "category");
    QCOMPARE(categories->itemText(categories->count() - 1), QStringLiteral("Новая категория…"));
    pick(categories, categories->count() - 1);
    form = qobject_cast<FormPage*>(m_window->pageStack()->currentWidget());
    QCOMPARE(form->title(), QStringLiteral("Новая категория"));
    // The category form takes over the editor's kind; a category of the other kind could not be
    // selected in this expense.
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("kindExpenseButton"))->isChecked());
    // Nothing was typed in this form, so the back arrow leaves it without a question and the
    // earlier category must still be selected.
    QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->currentWidget(), editor);
    QCOMPARE(categories->currentText(), QStringLiteral("Рабочие расходы"));
    pick(categories, categories->count() - 1);
    form = qobject_cast<FormPage*>(m_window->pageStack()->currentWidget());
    form->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("Сервисы"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(categories->currentText(), QStringLiteral("Сервисы"));

    // Saving proves that the created entries are truly attached to the operation and not merely
    // shown in the lists.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    const Operation saved = await(db().getOperations()).first();
    QCOMPARE(saved.amount, 2500.0);
    QCOMPARE(saved.projectName, QStringLiteral("Сайт кофейни"));
    QCOMPARE(saved.categoryName, QStringLiteral("Сервисы"));
}

void OperationEditorTest::kindSwitchChoosesCategoryAndPayer()
{
    // With a second income category there is a real choice, so the automatic selection after the
    // switch can be observed.
    await(db().addCategory({QStringLiteral("Аренда"), OperationKind::Income}));
    AddOperationPage* editor = openNew();
    auto* payerField = editor->findChild<QWidget*>(QStringLiteral("payerField"));
    QVERIFY(!payerField->isVisibleTo(editor));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("kindIncomeButton")), Qt::LeftButton);
    // Switching the kind by hand selects a category at once, unlike opening the form with income
    // preset, where two categories leave the field empty.
    QCOMPARE(combo(editor, "category")->currentText(), QStringLiteral("Аренда")); // the first by name
    QVERIFY(payerField->isVisibleTo(editor));
    // Chosen on purpose before going back to expense: the hidden field still had a value, and the
    // last check makes sure it is not stored.
    choose(combo(editor, "payer"), QStringLiteral("Физлицо"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("kindExpenseButton")), Qt::LeftButton);
    QVERIFY(!payerField->isVisibleTo(editor));
    QCOMPARE(combo(editor, "category")->currentText(), QStringLiteral("Рабочие расходы"));
    type(edit(editor, "amount"), QStringLiteral("5"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    QCOMPARE(await(db().getOperations()).first().payerType, std::nullopt); // an expense has none
}

void OperationEditorTest::accountFixesTheCurrency()
{
    await(db().addAccount({QStringLiteral("Валютный"), QStringLiteral("USD"), 0, true}));
    AddOperationPage* editor = openNew();
    QComboBox* currency = combo(editor, "currency");
    QCOMPARE(currency->currentText(), QStringLiteral("RUB · ₽"));
    QCOMPARE(combo(editor, "account")->currentText(), QStringLiteral("Без счёта"));
    // The prefix includes the currency because the list shows accounts as name and code together.
    choose(combo(editor, "account"), QStringLiteral("Валютный (USD)"));
    QCOMPARE(currency->currentText(), QStringLiteral("USD · $"));
    QVERIFY(!currency->isEnabled());
    choose(combo(editor, "account"), QStringLiteral("Без счёта"));
    QVERIFY(currency->isEnabled());
    // Removing the account unlocks the currency but does not turn it back to roubles, so the
    // operation is saved in USD without an account.
    QCOMPARE(currency->currentText(), QStringLiteral("USD · $"));
    type(edit(editor, "amount"), QStringLiteral("10"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    const Operation saved = await(db().getOperations()).first();
    QCOMPARE(saved.currencyCode, QStringLiteral("USD"));
    QCOMPARE(saved.accountId, std::nullopt);
}

// An operation in another currency shows the rouble rate it keeps for taxes: today's at first,
// then what the user typed, the kept one when it is edited; none for roubles.
void OperationEditorTest::rateOfTheDayForAnotherCurrency()
{
    AddOperationPage* editor = openNew(OperationKind::Income);
    QLineEdit* rate = edit(editor, "rubRate");
    QVERIFY(!rate->isVisibleTo(editor));
    choose(combo(editor, "currency"), QStringLiteral("USD"));
    QVERIFY(rate->isVisibleTo(editor));
    // This test sets no rate itself, so the value has to come from what is in place once init()
    // has run.
    QCOMPARE(rate->text(), QStringLiteral("90"));
    QCOMPARE(editor->findChild<QWidget*>(QStringLiteral("rubRateField"))->findChild<QLabel*>()->text(),
             QStringLiteral("Курс на дату операции, ₽ за 1 USD"));
    type(edit(editor, "amount"), QStringLiteral("10"));
    // Zero lies just outside the allowed range, which excludes 0 and includes 1 000 000. The
    // refusal keeps the form open, so the next rate goes into the same page.
    type(rate, QStringLiteral("0"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(message(editor, "rubRate"),
             QStringLiteral("Курс должен быть больше 0 и не больше 1 000 000 ₽"));
    type(rate, QStringLiteral("92,35"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    const Operation saved = await(db().getOperations()).first();
    // The rate is read by the operation's id through its own call, not from the Operation itself.
    QCOMPARE(await(db().getOperationRubRate(saved.id)), std::optional(92.35));

    AddOperationPage* again = open(new AddOperationPage(saved));
    // The rate may arrive after the form is already visible, so the text is waited for.
    QTRY_COMPARE(edit(again, "rubRate")->text(), QStringLiteral("92,35"));
    // The document's number is kept the same way, and shown again.
    type(edit(again, "document"), QStringLiteral("п/п 118"));
    // Going back to roubles hides the rate field, and saving must also delete the rate kept
    // earlier, or taxes could still use it.
    choose(combo(again, "currency"), QStringLiteral("RUB"));
    QVERIFY(!edit(again, "rubRate")->isVisibleTo(again));
    QTest::mouseClick(again->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    QCOMPARE(await(db().getOperationRubRate(saved.id)), std::nullopt);
    QCOMPARE(await(db().getOperationDocument(saved.id)), QStringLiteral("п/п 118"));
    // The Operation passed in was read before the second save and still says USD. That does not
    // matter here, because the document number is loaded again from the database.
    AddOperationPage* third = open(new AddOperationPage(saved));
    QTRY_COMPARE(edit(third, "document")->text(), QStringLiteral("п/п 118"));
}

// The total compared with the limit is the year's income without the edited operation, plus the
// new amount. 900 + 200 = 1100 passes 1000, and 900 + 100 = 1000 does not. Editing gives 700 + 250
// = 950. For the moved income it is 900 + 150 = 1050; subtracting its old 200 by mistake would
// give 850 and no warning.
void OperationEditorTest::limitWarning_data()
{
    QTest::addColumn<QString>("existing"); // the year's other incomes: 900 of a limit of 1000
    QTest::addColumn<bool>("editStored");  // edit the stored income instead of adding one
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("warns");
    QTest::newRow("200 passes the limit") << "" << false << "200" << true;
    QTest::newRow("exactly 100 reaches it") << "" << false << "100" << false;
    QTest::newRow("editing 200 to 250 in the same year") << "2024-03-01" << true << "250" << false;
    // The stored income of last year is not in this year's total: it must not be subtracted.
    QTest::newRow("moving last year's 200 into this year as 150") << "2023-03-01" << true << "150" << true;
}

void OperationEditorTest::limitWarning()
{
    QFETCH(QString, existing);
    QFETCH(bool, editStored);
    QFETCH(QString, amount);
    QFETCH(bool, warns);
    limit(1000);
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (1, 'INCOME', 700, '2024-02-01', 1, 1)");
    if (editStored) {
        exec(QStringLiteral("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, "
                            "category_id) VALUES (2, 'INCOME', 200, '%1', 1, 1)")
                 .arg(existing));
        // The stored 200 belongs to 2023 in this case, so the first income is raised from 700 to
        // bring the 2024 total to 900 by itself.
        if (existing.startsWith(QLatin1String("2023")))
            exec("UPDATE operations SET amount = 900 WHERE id = 1");
    } else {
        exec("UPDATE operations SET amount = 900 WHERE id = 1");
    }
    AddOperationPage* editor = editStored ? open(new AddOperationPage(stored(2))) : openNew(OperationKind::Income);
    if (!editStored)
        choose(combo(editor, "category"), QStringLiteral("Услуги"));
    type(edit(editor, "amount"), amount);

    int asked = 0;
    if (editStored && existing.startsWith(QLatin1String("2023"))) {
        // Move it into 2024 through the date picker.
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("dateButton")), Qt::LeftButton);
        // The picker is modal but the click returns at once, so the test can go on and operate it.
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* calendar = QApplication::activeModalWidget()->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        // Setting the date in the calendar is not enough; the form takes it over on confirmation,
        // which the button text shows below.
        calendar->setSelectedDate(QDate(2024, 4, 1));
        QTest::mouseClick(QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("confirmButton")),
                          Qt::LeftButton);
        QVERIFY(editor->findChild<QPushButton*>(QStringLiteral("dateButton"))->text().endsWith("01.04.2024"));
    }
    if (warns) {
        // The answer has to be prepared before the click, since the question is answered by it
        // instead of being shown to the test.
        ConfirmDialog::setNextAnswerForTesting(false); // "Отмена": nothing written, still open
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The button becoming usable again shows that the declined save has ended; the pause after
        // it leaves time for a wrong close.
        QTRY_VERIFY(editor->saveButton()->isEnabled());
        QTest::qWait(50);
        QVERIFY(!closed());
        ++asked;
        ConfirmDialog::setNextAnswerForTesting(true);
    }
    // Rows that should not warn prepare no answer, so an unexpected question would keep the page
    // open and the wait below would fail.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    QCOMPARE(asked > 0, warns);
    // The new id is unknown, and the list also holds income 1 from February. This relies on the
    // list starting with the latest operation, the new one of 15 June.
    const qint64 id = editStored ? 2 : await(db().getOperations()).first().id;
    QCOMPARE(stored(id).amount, amount.toDouble());
}

void OperationEditorTest::limitQuestionSpeaksOfTheRegime_data()
{
    // The enum travels as an int, which Qt Test can store in a column without registration, and is
    // cast back in the test.
    QTest::addColumn<int>("regime");
    QTest::addColumn<QString>("consequence");
    QTest::newRow("НПД") << int(TaxRegime::Npd) << "(13% НДФЛ)";
    QTest::newRow("УСН 6%") << int(TaxRegime::Usn6) << "право на УСН утрачивается с начала квартала";
    QTest::newRow("УСН 15%") << int(TaxRegime::Usn15) << "право на УСН утрачивается с начала квартала";
}

void OperationEditorTest::limitQuestionSpeaksOfTheRegime()
{
    QFETCH(int, regime);
    QFETCH(QString, consequence);
    // Existing settings are read and changed, so the values not under test stay as they are.
    TaxSettings settings = await(db().getTaxSettings(2024));
    settings.regime = TaxRegime(regime);
    // Both limits are set so that an income of 2000 passes whichever one the regime uses.
    settings.npdLimit = settings.usnLimit = 1000;
    await(db().saveTaxSettings(settings));
    AddOperationPage* editor = openNew(OperationKind::Income);
    choose(combo(editor, "category"), QStringLiteral("Услуги"));
    type(edit(editor, "amount"), QStringLiteral("2000"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ConfirmDialog* question = nullptr;
    // The assignment sits inside the condition, so every retry looks the dialog up again until it
    // exists. The extra parentheses make clear that = is meant.
    QTRY_VERIFY((question = m_window->findChild<ConfirmDialog*>(QStringLiteral("confirmDialog"))));
    QVERIFY2(question->text().contains(consequence), qPrintable(question->text()));
    // Checked in both directions: the income tax text must be there for one regime and absent for
    // the other two.
    QCOMPARE(question->text().contains(QStringLiteral("НДФЛ")), regime == int(TaxRegime::Npd));
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
    QTRY_VERIFY(closed());
}

void OperationEditorTest::failingWriteKeepsTheInput()
{
    AddOperationPage* editor = openNew();
    type(edit(editor, "amount"), QStringLiteral("77"));
    type(edit(editor, "description"), QStringLiteral("Бумага"));
    // Makes SQLite refuse every insert into the table with this text, which must then appear at
    // the end of the notice. The form is already open, so loading its lists is not affected.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON operations BEGIN SELECT RAISE(ABORT, 'диск переполнен'); END");
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Не удалось сохранить операцию: диск переполнен"));
    QVERIFY(!closed());
    QCOMPARE(edit(editor, "description")->text(), QStringLiteral("Бумага"));
    // The button is disabled or renamed at most while saving; after a failure both have to be
    // restored so the user can try again.
    QVERIFY(editor->saveButton()->isEnabled());
    QCOMPARE(editor->saveButton()->text(), QStringLiteral("Сохранить"));
}

void OperationEditorTest::backArrowReportsNothing()
{
    m_window->shell()->select(1);
    auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
    // The empty state appears once the list has loaded, so a later reload cannot be confused with
    // this first one.
    QTRY_VERIFY(operations->findChild<QWidget*>(QStringLiteral("emptyState")));
    // QPointer becomes null when the widget is deleted, which reveals a reload that rebuilds the
    // empty state even if the new one looks the same.
    const QPointer<QWidget> empty = operations->findChild<QWidget*>(QStringLiteral("emptyState"));
    QTest::mouseClick(operations->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    auto* editor = qobject_cast<AddOperationPage*>(m_window->pageStack()->currentWidget());
    // The page was opened by the button and not by open(), so the test has to wait for the form
    // itself.
    QTRY_VERIFY(editor->saveButton());
    type(edit(editor, "amount"), QStringLiteral("10"));
    ConfirmDialog::setNextAnswerForTesting(true); // "Отменить изменения"
    QTest::mouseClick(editor->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    // No waiting is needed: with the answer prepared, the question and the close both happen
    // within the click.
    QVERIFY(closed());
    QTest::qWait(100);
    QVERIFY(empty); // no reload replaced it
    QVERIFY(await(db().getOperations()).isEmpty());
}

void OperationEditorTest::leavingWithChangesAsks_data()
{
    QTest::addColumn<QString>("how"); // "esc", "back" or "section"
    QTest::newRow("Esc") << "esc";
    QTest::newRow("the back arrow") << "back";
    QTest::newRow("Ctrl+3") << "section";
}

// A form with what the user typed is not closed by a stray key: the question keeps it unless the
// user discards the changes. Untouched, it closes at once.
void OperationEditorTest::leavingWithChangesAsks()
{
    QFETCH(QString, how);
    // Performs the way of leaving named by the data row, so the steps below are the same for all
    // three.
    const auto leave = [&](AddOperationPage* editor) {
        if (how == QLatin1String("esc"))
            QTest::keyClick(edit(editor, "amount"), Qt::Key_Escape);
        else if (how == QLatin1String("back"))
            QTest::mouseClick(editor->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
        else
            QTest::keyClick(edit(editor, "amount"), Qt::Key_3, Qt::ControlModifier);
    };
    // Gives null when no modal window is open or when it is something other than a confirmation,
    // so it serves both for waiting and for checking absence.
    const auto question = [] { return qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget()); };

    AddOperationPage* editor = openNew(OperationKind::Income);
    leave(editor);
    QTRY_VERIFY(closed());
    QVERIFY(!question());
    // Ctrl+3 has moved to the third section by now; the checks below expect to start from the
    // first.
    m_window->shell()->select(0);

    editor = openNew(OperationKind::Income);
    type(edit(editor, "amount"), QStringLiteral("1500"));
    leave(editor);
    QTRY_VERIFY(question());
    ConfirmDialog* ask = question();
    QCOMPARE(ask->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Отменить изменения?"));
    auto* keep = ask->findChild<QPushButton*>(QStringLiteral("declineButton"));
    QCOMPARE(keep->text(), QStringLiteral("Продолжить редактирование"));
    QCOMPARE(ask->findChild<QPushButton*>(QStringLiteral("confirmButton"))->text(),
             QStringLiteral("Отменить изменения"));
    // Declining must stop the whole action: the page stays, the text stays and the section does
    // not change either.
    keep->click();
    QTRY_VERIFY(!question());
    QVERIFY(!closed());
    QCOMPARE(edit(editor, "amount")->text(), QStringLiteral("1500"));
    QCOMPARE(m_window->shell()->selectedIndex(), 0);

    leave(editor);
    QTRY_VERIFY(question());
    question()->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
    QTRY_VERIFY(closed());
    // After the discard the interrupted action is completed, so Ctrl+3 ends at index 2 while the
    // other two ways stay at index 0.
    QCOMPARE(m_window->shell()->selectedIndex(), how == QLatin1String("section") ? 2 : 0);
    QVERIFY(await(db().getOperations()).isEmpty());
}

void OperationEditorTest::escapeClosesAnOpenListOnly()
{
    AddOperationPage* editor = openNew(OperationKind::Expense);
    QComboBox* category = combo(editor, "category");
    category->setFocus();
    category->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The form is untouched and would close without a question, so an Escape that leaked through
    // the popup would show up in closed().
    QTest::qWait(50);
    QVERIFY(!closed());
}

void OperationEditorTest::longNamesKeepTheFormInside()
{
    // Wide enough that a list sized by its longest entry would push the form far beyond 600
    // pixels.
    const QString name = QString(300, QChar(u'Ю'));
    await(db().addProject({name, QString(), true}));
    await(db().addAccount({name, QStringLiteral("RUB"), 0, true}));
    m_window->resize(600, 800);
    AddOperationPage* editor = openNew();
    QTRY_VERIFY(editor->saveButton()->isVisible());
    QTest::qWait(50); // the layout settles after the first show of the lists
    // A layout whose minimum width is too large makes the window grow, so this has to be checked
    // before the fields are compared with the window.
    QCOMPARE(m_window->width(), 600);
    for (QWidget* field : editor->bodyChildren()) {
        if (!field->isVisible())
            continue;
        // Each field's rectangle is moved into window coordinates, because its own position is
        // relative to its parent.
        const QRect shown(field->mapTo(m_window.get(), QPoint(0, 0)), field->size());
        QVERIFY2(m_window->rect().contains(shown), qPrintable(field->objectName()));
    }
}

// The date button opened by Space, "20.03.2024" typed at once and Enter: the day stored is the day
// typed, not a day of 2020 (the calendar's own typing read the digits wrongly).
void OperationEditorTest::typedDateIsStored()
{
    AddOperationPage* editor = openNew(OperationKind::Income);
    type(edit(editor, "amount"), QStringLiteral("1500"));
    auto* dateButton = editor->findChild<QPushButton*>(QStringLiteral("dateButton"));
    dateButton->setFocus();
    QTest::keyClick(dateButton, Qt::Key_Space);
    QTRY_VERIFY(QApplication::activeModalWidget());
    QWidget* dialog = QApplication::activeModalWidget();
    // focusWidget() depends on the active window, and test platforms without a window manager may
    // not activate the dialog on their own.
    QApplication::setActiveWindow(dialog);
    QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget())); // the calendar's days
    // The first digit is sent alone because it can move the focus to another widget; asking for
    // focusWidget() again sends the rest to wherever typing now goes.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.03.2024"));
    // Return accepts the typed day and closes the dialog, with no click on its confirm button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dateButton->text(), QStringLiteral("Дата: 20.03.2024"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    QCOMPARE(await(db().getOperations()).first().operationDate, QDate(2024, 3, 20));
}

void OperationEditorTest::descriptionIsLimited()
{
    AddOperationPage* editor = openNew();
    QLineEdit* description = edit(editor, "description");
    description->setFocus();
    const QString full(200, QChar(u'ж'));
    QTest::keyClicks(description, QString());             // focus only
    // insert() obeys the maximum length as a paste does, while setText() would not count as an
    // edit by the user.
    description->insert(full + QStringLiteral("ЛИШНЕЕ")); // a long paste is cut to 200
    QCOMPARE(description->text(), full);
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("descriptionCounter"))->text(), QStringLiteral("200 / 200"));
    type(edit(editor, "amount"), QStringLiteral("1"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    QCOMPARE(await(db().getOperations()).first().description, std::optional(full));
}

void OperationEditorTest::addButtonAndRowsOpenTheEditor()
{
    exec("INSERT INTO operations (id, operation_type, amount, description, operation_date, project_id, category_id) "
         "VALUES (1, 'EXPENSE', 300, 'Кофе', '2024-06-01', 1, 2)");
    m_window->shell()->select(1);
    auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
    // The rows are loaded after the section is selected; setting the current row earlier would act
    // on an empty list.
    QTRY_COMPARE(operations->listModel()->rowCount(), 1);
    auto* list = operations->findChild<QAbstractItemView*>(QStringLiteral("operationList"));
    list->setCurrentIndex(list->model()->index(0, 0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return); // Enter edits the current row
    auto* editor = qobject_cast<AddOperationPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(editor);
    QTRY_VERIFY(editor->saveButton());
    type(edit(editor, "amount"), QStringLiteral("350"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(closed());
    // Checked in the list's own model and not in the database, to prove that the page behind the
    // editor was refreshed.
    QTRY_COMPARE(operations->listModel()->operation(0).amount, 350.0); // reloaded after the save
}

// A turn of the wheel over `widget`, as the mouse sends it.
static void wheel(QWidget* widget, int angle)
{
    const QPointF at = widget->rect().center();
    // An angle of 120 is one notch of a usual wheel, and negative values scroll down. The empty
    // pixel delta and the missing scroll phase match a plain mouse rather than a touchpad.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered through the application, so a wheel event that the widget ignores goes on to its
    // parents and can reach the scroll area.
    QApplication::sendEvent(widget, &event);
}

void OperationEditorTest::wheelScrollsThePageNotTheValue()
{
    m_window->resize(600, 500); // the form is taller than the window
    AddOperationPage* editor = openNew();
    // A widget can have the keyboard focus only in the active window, which the second half of the
    // test depends on.
    QApplication::setActiveWindow(m_window.get());
    auto* currency = editor->findChild<QComboBox*>(QStringLiteral("currencyCombo"));
    QScrollBar* scroll = editor->findChild<QScrollArea*>()->verticalScrollBar();
    // The scroll range is known only after the layout has run; with a range of 0 the page could
    // not move at all.
    QTRY_VERIFY(scroll->maximum() > 0);
    QVERIFY(!currency->hasFocus());
    const int chosen = currency->currentIndex();
    // Needs an entry below the current one, otherwise the index could not change and the next
    // check would prove nothing.
    QVERIFY(currency->count() > chosen + 1);

    wheel(currency, -120);
    QCOMPARE(currency->currentIndex(), chosen);
    QVERIFY(scroll->value() > 0); // the page went down under the pointer
    QVERIFY(!currency->hasFocus());

    // Once chosen by the user, the drop-down takes the wheel as before.
    currency->setFocus();
    QTRY_VERIFY(currency->hasFocus());
    wheel(currency, -120);
    // The same notch that scrolled the page now moves the selection by exactly one entry; focus is
    // the only thing that changed.
    QCOMPARE(currency->currentIndex(), chosen + 1);
}

// The tests use widgets, so they need a QApplication and not just a core or GUI application
// object.
BREVINK_TEST_MAIN(OperationEditorTest, QApplication)
#include "tst_operation_editor.moc"
