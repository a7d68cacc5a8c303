/*
 * Opens the real window on fresh test data before each test and drives the reference pages
 * (currencies, projects, clients, categories, accounts) with clicks and keys, then checks both the
 * widgets and what was stored. A test reaches a page through the shell's sections or through a
 * tile of the settings hub, and takes the form that opens from the top of the page stack. Loads
 * and writes finish some time after the click that starts them, so results are polled for, or read
 * with a blocking database call. Where nothing is supposed to happen there is no change to poll
 * for, and the test waits a fixed time before it looks. Cards are looked up again by title after a
 * change, because a reload may have replaced them.
 */
#include "AppWindow.h"
#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/accounts/AccountFormPage.h"
#include "pages/accounts/AccountTile.h"
#include "pages/currencies/CurrencyFormPage.h"
#include "shell/AppShell.h"
#include "shell/BrevinkApp.h"
#include "widgets/ClampedLabel.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ElidedLabel.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"
#include "widgets/Switch.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <memory>

namespace {
// Takes the menu's actions unfiltered and in order, so a comparison fails on an extra entry, a
// missing one or a separator (an empty text) too.
QStringList menuEntries(RowCard* card)
{
    QStringList entries;
    for (QAction* action : card->menuButton()->menu()->actions())
        entries << action->text();
    return entries;
}

// Fires the entry's action directly, without opening the menu. The card must not be null. When no
// entry matches, QFAIL marks the test as failed but leaves just this function, so the caller runs
// on.
void trigger(RowCard* card, const QString& entry)
{
    for (QAction* action : card->menuButton()->menu()->actions()) {
        // The first match ends the function: nothing of the menu is touched after the action has
        // run, and the QFAIL below is skipped.
        if (action->text() == entry)
            return action->trigger();
    }
    QFAIL(qPrintable(QStringLiteral("no menu entry ") + entry));
}

// Keeps the order it is given, so comparing the result checks how the page sorts its cards as well
// as their names.
QStringList titles(const QList<RowCard*>& cards)
{
    QStringList result;
    for (RowCard* card : cards)
        result << card->titleLabel()->text();
    return result;
}
// Counts through a read-only connection of its own, so it sees what has been committed to the
// file. The table name is pasted into the SQL, as a name cannot be bound as a parameter; callers
// pass literals.
qint64 rowCount(const TestHome& home, const char* table)
{
    // The window may be writing at this moment (its first start seeds the file): wait for it.
    SQLite::Database file(home.databasePath().toStdString(), SQLite::OPEN_READONLY, 5000);
    return file.execAndGet(std::string("SELECT COUNT(*) FROM ") + table).getInt64();
}
} // namespace

// One object serves the whole run; the window and the data are what init() makes anew. A QVERIFY
// inside a helper returns from that helper alone, so the test that called it carries on after the
// failure.
class ReferencePagesTest : public QObject
{
    Q_OBJECT

public:
    explicit ReferencePagesTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    // Null between tests: cleanup() destroys the window, and the next init() opens another. The
    // helpers that use it are for the body of a test.
    std::unique_ptr<BrevinkApp> m_window;

    AppDatabase& db() { return AppDatabase::instance(); }

    void exec(const QString& sql) { m_home.execSql(sql); }

    // The page on top of the window's stack.
    template <typename Page = AppPage> Page* top()
    {
        // Null when the page on top is of another type, so a QVERIFY on the result of
        // top<CurrencyFormPage>() also checks which form has opened.
        return qobject_cast<Page*>(m_window->pageStack()->currentWidget());
    }

    // Selects the section and gives its page at once, possibly before its data has loaded. The
    // tests use index 4 for the currencies and 5 for the settings hub.
    AppPage* section(int index)
    {
        m_window->shell()->select(index);
        return qobject_cast<AppPage*>(m_window->shell()->currentPage());
    }

    // The cards of a list page once its load has arrived.
    QList<RowCard*> cardsOf(QWidget* page, const QString& objectName)
    {
        // Polls while events run and stops at the first non-empty result. Cards left from an
        // earlier load satisfy it as well, so it does not wait for a change: after an action, wrap
        // the comparison in QTRY_. To check that cards are gone use findChildren directly, since
        // this would sit out the whole timeout.
        QList<RowCard*> cards;
        const bool arrived = QTest::qWaitFor([&] {
            cards = page->findChildren<RowCard*>(objectName);
            return !cards.isEmpty();
        });
        // Warns where a failure might be expected: QFAIL returns without a value and does not
        // compile in a function that returns a list.
        if (!arrived)
            qWarning("no %s arrived", qPrintable(objectName));
        return cards;
    }

    // Finds a card by its exact title. The title matters where all cards of a page share one
    // object name, as "projectCard" does; currency cards carry the code in theirs. Gives null,
    // after cardsOf() has waited, when no title matches.
    RowCard* card(QWidget* page, const QString& objectName, const QString& title)
    {
        for (RowCard* candidate : cardsOf(page, objectName)) {
            if (candidate->titleLabel()->text() == title)
                return candidate;
        }
        return nullptr;
    }

    // Replaces the field's content through key events, so the edit reacts as it does to a user,
    // which setText() would not bring about in full. An empty text just clears the field, which is
    // how the client search is reset.
    void type(QWidget* form, const QString& edit, const QString& text)
    {
        auto* line = form->findChild<QLineEdit*>(edit);
        QVERIFY2(line, qPrintable(edit));
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        // Goes by UTF-16 unit, which is enough for the texts used here; a character outside the
        // basic plane, such as an emoji, would arrive as two halves.
        for (const QChar ch : text) // keyClicks takes Latin-1 only; Cyrillic goes in as key text
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // The label is named after the field: "code" reads "codeMessage". An empty string means the
    // form has no complaint about that field. The label has to exist.
    QString message(QWidget* form, const QString& name)
    {
        return form->findChild<QLabel*>(name + QStringLiteral("Message"))->text();
    }

    // Returns before a write has finished. The forms' own messages can be read right after it, as
    // the tests do; whether the form closed or a row was stored has to be polled for.
    void save(QWidget* form)
    {
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    }

    // Opens a settings-hub tile and gives the page it opened.
    AppPage* openFromHub(const QString& tileTitle)
    {
        AppPage* hub = section(5);
        // A title that matches no tile clicks nothing, and the result is then whatever is on top
        // of the stack, perhaps null.
        for (RowCard* tile : hub->findChildren<RowCard*>()) {
            if (tile->titleLabel()->text() == tileTitle)
                QTest::mouseClick(tile, Qt::LeftButton);
        }
        return top();
    }

private Q_SLOTS:
    void init()
    {
        // The data is reset first, while no window is open: cleanup() has destroyed the previous
        // one. Opened earlier, the window would start on the old data.
        TestHome::reset();
        m_window = openAppWindow();
    }
    void cleanup() { m_window.reset(); }

    void currencyCardsAndMenus();
    void makingUsdTheBaseRelabelsTheCards();
    void deletingCurrencies();
    // Qt Test does not run a slot ending in _data as a test: it calls it for the rows, then runs
    // the slot of the same name without the suffix once per row, with init() and cleanup() around
    // each run.
    void currencyFormMessages_data();
    void currencyFormMessages();
    void newCurrencyIsStoredNormalised();
    void duplicateCurrencyKeepsTheFormOpen();
    void editingACurrencyKeepsItsCode();
    void hubOpensPagesWithBackButton();
    void projectsSwitchOffAndForm();
    void clientsFormSearchAndDelete();
    void categoryInUseShowsANotice();
    void categoryFormKind();
    void accountBalancesAndSwitchOff();
    void accountFormAmounts();
    void newAccountStartsWithTheBaseCurrency();
    void failingLoadShowsTheErrorCard_data();
    void failingLoadShowsTheErrorCard();
    void longNamesKeepControlsInside();
    void blankNameIsRefused_data();
    void blankNameIsRefused();
};

void ReferencePagesTest::currencyCardsAndMenus()
{
    AppPage* page = section(4);
    QCOMPARE(page->title(), QStringLiteral("Валюты"));
    // Each card is fetched by its own object name, so the order EUR, RUB, USD is that of this
    // expression and says nothing about the order on the page.
    const QList<RowCard*> cards = cardsOf(page, QStringLiteral("currencyCard_EUR")) +
                                  cardsOf(page, QStringLiteral("currencyCard_RUB")) +
                                  cardsOf(page, QStringLiteral("currencyCard_USD"));
    QCOMPARE(titles(cards), (QStringList{"EUR · Евро", "RUB · Российский рубль", "USD · Доллар США"}));
    QCOMPARE(cards[0]->subtitleLabel()->text(), QStringLiteral("Курс к базовой: 98"));
    QCOMPARE(cards[1]->subtitleLabel()->text(), QStringLiteral("Базовая валюта"));
    // The base currency offers editing alone: it can be neither made the base again nor deleted.
    QCOMPARE(menuEntries(cards[1]), QStringList{"Редактировать"});
    QCOMPARE(menuEntries(cards[2]), (QStringList{"Редактировать", "Сделать базовой", "Удалить"}));
}

void ReferencePagesTest::makingUsdTheBaseRelabelsTheCards()
{
    AppPage* page = section(4);
    // It asks first and says what changes: declined, nothing does.
    trigger(card(page, QStringLiteral("currencyCard_USD"), QStringLiteral("USD · Доллар США")),
            QStringLiteral("Сделать базовой"));
    // The question stays open after trigger() has returned, so the test can find it as the active
    // modal widget and read it.
    QTRY_VERIFY(qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget()));
    auto* question = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
    QVERIFY(question->text().contains(QStringLiteral("Налоги")));
    QVERIFY(question->text().contains(QStringLiteral("в рублях")));
    question->reject();
    // A declined question changes nothing that could be polled for; this gives a mistaken write
    // time to reach the database.
    QTest::qWait(50);
    QCOMPARE(await(db().getBaseCurrency()).code, QStringLiteral("RUB"));
    // Has to be set before the trigger, since this time the test does not handle the dialog
    // itself.
    ConfirmDialog::setNextAnswerForTesting(true);
    trigger(card(page, QStringLiteral("currencyCard_USD"), QStringLiteral("USD · Доллар США")),
            QStringLiteral("Сделать базовой"));
    // The lookup is inside the macro, so every try finds the card afresh and a reload in between
    // does no harm.
    QTRY_COMPARE(
        card(page, QStringLiteral("currencyCard_USD"), QStringLiteral("USD · Доллар США"))->subtitleLabel()->text(),
        QStringLiteral("Базовая валюта"));
    QCOMPARE(card(page, QStringLiteral("currencyCard_RUB"), QStringLiteral("RUB · Российский рубль"))
                 ->subtitleLabel()
                 ->text(),
             QStringLiteral("Курс к базовой: 1"));
    // Changing the base leaves the stored rates alone and divides by the rate of the new base:
    // with EUR at 98 and USD at 90, 100 EUR give 100 * 98 / 90, about 108.89 USD.
    QCOMPARE(await(db().convertToBase(QStringLiteral("EUR"), 100)), 100 * 98.0 / 90.0);
}

void ReferencePagesTest::deletingCurrencies()
{
    // Puts USD in use by one operation before the page loads. EUR stays unused, so the two
    // deletions below take different paths.
    exec("UPDATE operations SET currency_code = 'USD' WHERE id = 1");
    AppPage* page = section(4);
    trigger(card(page, QStringLiteral("currencyCard_EUR"), QStringLiteral("EUR · Евро")), QStringLiteral("Удалить"));
    // Uses findChildren because cardsOf() waits for cards to appear, and here they have to go.
    QTRY_VERIFY(page->findChildren<RowCard*>(QStringLiteral("currencyCard_EUR")).isEmpty());

    // A used currency stays on the list, switched off: the editors' active lists lose it.
    trigger(card(page, QStringLiteral("currencyCard_USD"), QStringLiteral("USD · Доллар США")),
            QStringLiteral("Удалить"));
    // The list comes sorted by code; with EUR gone it is RUB, USD, so last() is USD.
    QTRY_VERIFY(!await(db().getCurrencies()).last().isActive);
    QVERIFY(card(page, QStringLiteral("currencyCard_USD"), QStringLiteral("USD · Доллар США")));

    // The base changed after the page was loaded: the refusal shows as a notice.
    await(db().setBaseCurrency(QStringLiteral("USD")));
    // This card still has its delete entry from before the change, which a card loaded as the base
    // would lack; that is why the refusal has to come from the data layer.
    trigger(card(page, QStringLiteral("currencyCard_USD"), QStringLiteral("USD · Доллар США")),
            QStringLiteral("Удалить"));
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Базовую валюту нельзя удалить"));
}

// The first two columns are typed into the form, the last two are the messages expected under
// them; an empty message means the field is accepted. A row with both messages empty is one that
// gets saved.
void ReferencePagesTest::currencyFormMessages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("codeMessage");
    QTest::addColumn<QString>("rateMessage");

    const QString positive = QStringLiteral("Введите положительный курс");
    // Zero reads as a number, so the complaint is about its sign, not its form. "US" fails because
    // a code has three characters; "KZTT" below fails from the other side.
    QTest::newRow("short code, zero rate") << "US"
                                           << "0"
                                           << "Например USD" << positive;
    QTest::newRow("negative rate") << "KZT"
                                   << "-1"
                                   << "" << positive;
    // Grouped digits are read as typed elsewhere ("1 000" is a rate of 1000); a broken group is not.
    const QString number = QStringLiteral("Введите курс числом, например 90,5");
    QTest::newRow("letters") << "KZT"
                             << "abc"
                             << "" << number;
    QTest::newRow("broken digit group") << "KZT"
                                        << "1 00"
                                        << "" << number;
    QTest::newRow("grouped digits") << "KZT"
                                    << "1 000"
                                    << ""
                                    << "";
    QTest::newRow("long code") << "KZTT"
                               << "1"
                               << "Например USD"
                               << "";
    // The data layer's range, said before anything is written.
    const QString range = QStringLiteral("Курс должен быть от 0.000001 до 1000000000");
    // Both ends of the range belong to it: this row and the next are saved, while 2e9 is refused.
    QTest::newRow("1e-6 is saved") << "KZT"
                                   << "0,000001"
                                   << ""
                                   << "";
    QTest::newRow("1e9 is saved") << "KZT"
                                  << "1000000000"
                                  << ""
                                  << "";
    // Positive, though far smaller than a normal double can be, so a check for "greater than zero"
    // lets it through and the lower limit of 0.000001 is what stops it.
    QTest::newRow("1e-320") << "KZT"
                            << "1e-320"
                            << "" << range;
    QTest::newRow("2e9") << "KZT"
                         << "2e9"
                         << "" << range;
    // Number parsers commonly accept "inf" and "nan" as words. The form has to answer that they
    // are no number, not that they are out of range.
    QTest::newRow("inf") << "KZT"
                         << "inf"
                         << "" << number;
    QTest::newRow("nan") << "KZT"
                         << "nan"
                         << "" << number;
}

void ReferencePagesTest::currencyFormMessages()
{
    QFETCH(QString, code);
    QFETCH(QString, rate);
    QFETCH(QString, codeMessage);
    QFETCH(QString, rateMessage);
    QTest::mouseClick(section(4)->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    AppPage* form = top<CurrencyFormPage>();
    QVERIFY(form);
    QCOMPARE(form->title(), QStringLiteral("Новая валюта"));
    // focusWidget() reports a widget only in the active window, and under a test nothing else may
    // activate it. Without this line the focus check could time out.
    QApplication::setActiveWindow(m_window.get());
    QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QLineEdit*>(QStringLiteral("codeEdit")));

    // One save has to mark each wrong field at once, not stop at the first.
    save(form); // everything empty
    QCOMPARE(message(form, QStringLiteral("code")), QStringLiteral("Например USD"));
    QCOMPARE(message(form, QStringLiteral("name")), QStringLiteral("Введите название"));
    QCOMPARE(message(form, QStringLiteral("symbol")), QStringLiteral("Введите символ"));
    QCOMPARE(message(form, QStringLiteral("rate")), QStringLiteral("Введите курс числом, например 90,5"));

    type(form, QStringLiteral("codeEdit"), code);
    // Name and symbol are valid in every row, so the row's code and rate alone decide the outcome.
    type(form, QStringLiteral("nameEdit"), QStringLiteral("Тенге"));
    type(form, QStringLiteral("symbolEdit"), QStringLiteral("₸"));
    type(form, QStringLiteral("rateEdit"), rate);
    save(form);
    QCOMPARE(message(form, QStringLiteral("code")), codeMessage);
    QCOMPARE(message(form, QStringLiteral("name")), QString());
    QCOMPARE(message(form, QStringLiteral("rate")), rateMessage);
    // Success: the form leaves the stack, and the three currencies of the test data become four.
    if (rateMessage.isEmpty() && codeMessage.isEmpty()) {
        QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
        QCOMPARE(await(db().getCurrencies()).size(), 4);
        return;
    }
    // Gives a mistaken write or a mistaken close time to happen before the two checks that nothing
    // changed.
    QTest::qWait(100);
    QCOMPARE(top(), form); // still open, nothing written
    QCOMPARE(await(db().getCurrencies()).size(), 3);
}

void ReferencePagesTest::newCurrencyIsStoredNormalised()
{
    AppPage* page = section(4);
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    AppPage* form = top<CurrencyFormPage>();
    // The other fields are still empty, so this save is refused whatever the code is; it is here
    // for the code's message alone.
    type(form, QStringLiteral("codeEdit"), QStringLiteral(" usd "));
    save(form);
    QCOMPARE(message(form, QStringLiteral("code")), QString()); // three characters once trimmed
    type(form, QStringLiteral("codeEdit"), QStringLiteral("kzt"));
    type(form, QStringLiteral("nameEdit"), QStringLiteral("Тенге"));
    type(form, QStringLiteral("symbolEdit"), QStringLiteral("₸"));
    type(form, QStringLiteral("rateEdit"), QStringLiteral("90,5"));
    // The switch starts on for a new currency, so one click turns it off, as isActive below
    // confirms.
    form->findChild<Switch*>(QStringLiteral("activeSwitch"))->click();
    QTest::keyClick(form->findChild<QLineEdit*>(QStringLiteral("rateEdit")), Qt::Key_Return); // Enter saves
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    const QList<Currency> all = await(db().getCurrencies());
    // Sorted by code the list is EUR, KZT, RUB, USD, which puts the new one at index 1. "kzt" has
    // been stored in capitals, and "90,5" read with a decimal comma.
    QCOMPARE(all[1].code, QStringLiteral("KZT"));
    QCOMPARE(all[1].rateToBase, 90.5);
    QVERIFY(!all[1].isActive);
    QTRY_VERIFY(card(page, QStringLiteral("currencyCard_KZT"), QStringLiteral("KZT · Тенге")));
}

void ReferencePagesTest::duplicateCurrencyKeepsTheFormOpen()
{
    QTest::mouseClick(section(4)->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    AppPage* form = top<CurrencyFormPage>();
    // Lower case on purpose: once capitalised it collides with the stored USD.
    type(form, QStringLiteral("codeEdit"), QStringLiteral("usd"));
    type(form, QStringLiteral("nameEdit"), QStringLiteral("Ещё доллар"));
    type(form, QStringLiteral("symbolEdit"), QStringLiteral("$"));
    type(form, QStringLiteral("rateEdit"), QStringLiteral("91"));
    save(form);
    // The refused write leaves nothing to poll for, so the test waits and then checks that the
    // form and its text are still there.
    QTest::qWait(300);
    QCOMPARE(top(), form);
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("Ещё доллар"));
    // Index 2 is USD in the order EUR, RUB, USD. Its old name shows that the new entry did not
    // overwrite it.
    QCOMPARE(await(db().getCurrencies())[2].name, QStringLiteral("Доллар США"));
    save(form); // a failed write does not block the next attempt
    QTest::qWait(200);
    QCOMPARE(top(), form);
}

void ReferencePagesTest::editingACurrencyKeepsItsCode()
{
    AppPage* page = section(4);
    QTest::mouseClick(card(page, QStringLiteral("currencyCard_USD"), QStringLiteral("USD · Доллар США")),
                      Qt::LeftButton);
    AppPage* form = top<CurrencyFormPage>();
    QCOMPARE(form->title(), QStringLiteral("Валюта"));
    auto* code = form->findChild<QLineEdit*>(QStringLiteral("codeEdit"));
    // Operations refer to a currency by its code, so an existing one cannot be renamed here.
    QVERIFY(!code->isEnabled());
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("rateEdit"))->text(), QStringLiteral("90"));
    // Typed with a point where the other tests use a comma: both are read, and the card shows the
    // rate with a comma.
    type(form, QStringLiteral("rateEdit"), QStringLiteral("92.25"));
    save(form);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QTRY_COMPARE(
        card(page, QStringLiteral("currencyCard_USD"), QStringLiteral("USD · Доллар США"))->subtitleLabel()->text(),
        QStringLiteral("Курс к базовой: 92,25"));
}

void ReferencePagesTest::hubOpensPagesWithBackButton()
{
    // The title carries the current year, so it is built from the clock and the test does not
    // expire with the year.
    const QString taxTitle = QStringLiteral("Налоговый режим на %1 год").arg(Clock::now().date().year());
    // Pairs of the tile's title and the title of the page it opens; for the tax and password tiles
    // the two differ.
    const QList<std::pair<QString, QString>> expected{{"Проекты", "Проекты"},
                                                      {"Категории", "Категории"},
                                                      {"Счета", "Счета"},
                                                      {"Налоговый режим", taxTitle},
                                                      {"Контрагенты", "Контрагенты"},
                                                      {"Мои реквизиты", "Мои реквизиты"},
                                                      {"Счета на оплату", "Счета на оплату"},
                                                      {"Тема", "Тема"},
                                                      {"Резервные копии", "Резервные копии"},
                                                      {"Защита паролем", "PIN-код"},
                                                      {"Диагностика", "Диагностика"},
                                                      {"Горячие клавиши", "Горячие клавиши"}};
    for (const auto& [tile, title] : expected) {
        AppPage* opened = openFromHub(tile);
        QCOMPARE(opened->title(), title);
        auto* back = opened->findChild<QToolButton*>(QStringLiteral("backButton"));
        QVERIFY(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        // Back has to empty the stack; otherwise the next round could take a page left over from
        // this one for the one it opened.
        QCOMPARE(m_window->pageStack()->openPageCount(), 0);
    }
    int chevrons = 0;
    // isVisibleTo() asks whether the tile would show if the hub did, so a tile that is itself
    // hidden is left out whatever the state of the window. The 12 below matches the pairs in the
    // list above.
    for (RowCard* tile : section(5)->findChildren<RowCard*>())
        chevrons += tile->isVisibleTo(section(5)) && tile->findChild<QWidget*>(QStringLiteral("chevron")) ? 1 : 0;
    QCOMPARE(chevrons, 12); // "Заблокировать" shows only while a PIN is set
}

void ReferencePagesTest::projectsSwitchOffAndForm()
{
    // Stored before the page is opened, so its first load already includes the project.
    await(db().addProject({QStringLiteral("Альфа"), QString(), true}));
    AppPage* page = openFromHub(QStringLiteral("Проекты"));
    QCOMPARE(titles(cardsOf(page, QStringLiteral("projectCard"))), (QStringList{"Альфа", "Основной проект"}));
    trigger(card(page, QStringLiteral("projectCard"), QStringLiteral("Альфа")), QStringLiteral("Отключить"));
    // A project that is switched off goes behind the active ones, although its name sorts first.
    QTRY_COMPARE(titles(page->findChildren<RowCard*>(QStringLiteral("projectCard"))),
                 (QStringList{"Основной проект", "Альфа"}));

    // The form: an empty name is refused, a duplicate keeps the form open, a good one saves.
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    AppPage* form = top();
    QCOMPARE(form->title(), QStringLiteral("Новый проект"));
    QVERIFY(form->findChild<Switch*>(QStringLiteral("activeSwitch"))->isChecked());
    // Spaces alone count as an empty name.
    type(form, QStringLiteral("nameEdit"), QStringLiteral("   "));
    save(form);
    QCOMPARE(message(form, QStringLiteral("name")), QStringLiteral("Введите название"));
    // Trimmed, this equals the existing project, which blocks the name even while switched off.
    // The refusal comes from the write, not from the field check, so the message under the name
    // stays empty.
    type(form, QStringLiteral("nameEdit"), QStringLiteral(" Альфа "));
    save(form);
    QTest::qWait(300);
    QCOMPARE(top(), form);
    QCOMPARE(message(form, QStringLiteral("name")), QString());
    type(form, QStringLiteral("nameEdit"), QStringLiteral("Бета"));
    type(form, QStringLiteral("descriptionEdit"), QStringLiteral("Лендинг"));
    save(form);
    QTRY_COMPARE(top(), page);
    QTRY_COMPARE(titles(page->findChildren<RowCard*>(QStringLiteral("projectCard"))),
                 (QStringList{"Бета", "Основной проект", "Альфа"}));
    QCOMPARE(card(page, QStringLiteral("projectCard"), QStringLiteral("Бета"))->subtitleLabel()->text(),
             QStringLiteral("Лендинг"));

    // Switching back on happens in the form.
    QTest::mouseClick(card(page, QStringLiteral("projectCard"), QStringLiteral("Альфа")), Qt::LeftButton);
    form = top();
    QCOMPARE(form->title(), QStringLiteral("Проект"));
    auto* active = form->findChild<Switch*>(QStringLiteral("activeSwitch"));
    QVERIFY(!active->isChecked());
    active->click();
    save(form);
    // Active again, the project returns to its place by name, ahead of the other two.
    QTRY_COMPARE(titles(page->findChildren<RowCard*>(QStringLiteral("projectCard"))),
                 (QStringList{"Альфа", "Бета", "Основной проект"}));
}

// "Контрагенты": each field checked where typed, as the data layer checks it; found by name or
// ИНН as the search is typed; deleted from its menu.
void ReferencePagesTest::clientsFormSearchAndDelete()
{
    AppPage* page = openFromHub(QStringLiteral("Контрагенты"));
    // The empty state also tells that the load is over and found no clients.
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("emptyState")));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    AppPage* form = top();
    QCOMPARE(form->title(), QStringLiteral("Новый контрагент"));
    type(form, QStringLiteral("nameEdit"), QStringLiteral("ООО «Ромашка»"));
    // The last digit of an ИНН is a check digit. For 770708389 the weights 2, 4, 10, 3, 5, 9, 4,
    // 6, 8 give 267, and 267 mod 11 is 3, so the number has to end in 3, not 4. The КПП below is
    // one character short. Both are reported by the same save.
    type(form, QStringLiteral("innEdit"), QStringLiteral("7707083894"));
    type(form, QStringLiteral("kppEdit"), QStringLiteral("77070100"));
    save(form);
    QCOMPARE(message(form, QStringLiteral("inn")), QStringLiteral("В ИНН ошибка: контрольная цифра не сходится"));
    QCOMPARE(message(form, QStringLiteral("kpp")), QStringLiteral("КПП — 9 знаков, например 770101001"));
    type(form, QStringLiteral("innEdit"), QStringLiteral("7707083893"));
    type(form, QStringLiteral("kppEdit"), QStringLiteral("770701001"));
    save(form);
    QTRY_COMPARE(top(), page);
    Client person;
    person.name = QStringLiteral("Петров Пётр Петрович");
    // Twelve digits, the length of a person's ИНН; an organisation's has ten. The last check of
    // this test depends on that.
    person.inn = QStringLiteral("500100732259");
    await(db().addClient(person));
    // The client was added through the database and not by a form of this page, so the page is
    // told to load again.
    page->_reload();
    QTRY_COMPARE(titles(cardsOf(page, QStringLiteral("clientCard"))),
                 (QStringList{"ООО «Ромашка»", "Петров Пётр Петрович"}));
    QCOMPARE(card(page, QStringLiteral("clientCard"), QStringLiteral("ООО «Ромашка»"))->subtitleLabel()->text(),
             QStringLiteral("ИНН 7707083893 · КПП 770701001"));
    // Part of an ИНН is enough: 500100732259 contains 5001, while the other client's numbers do
    // not.
    type(page, QStringLiteral("searchEdit"), QStringLiteral("5001"));
    QTRY_COMPARE(titles(cardsOf(page, QStringLiteral("clientCard"))), QStringList{"Петров Пётр Петрович"});
    type(page, QStringLiteral("searchEdit"), QString());
    trigger(card(page, QStringLiteral("clientCard"), QStringLiteral("Петров Пётр Петрович")),
            QStringLiteral("Удалить"));
    QTRY_COMPARE(titles(cardsOf(page, QStringLiteral("clientCard"))), QStringList{"ООО «Ромашка»"});
    // The data layer holds every caller to the same rules.
    person.kpp = QStringLiteral("770701001");
    // The stored client has been deleted, but the local object still has its name and ИНН. With a
    // КПП added, the refusal comes from addClient() itself, without any form.
    QCOMPARE(failureOf(db().addClient(person)), QStringLiteral("КПП есть только у организации"));
}

void ReferencePagesTest::categoryInUseShowsANotice()
{
    AppPage* page = openFromHub(QStringLiteral("Категории"));
    QCOMPARE(titles(cardsOf(page, QStringLiteral("categoryCard"))), (QStringList{"Рабочие расходы", "Услуги"}));
    RowCard* services = card(page, QStringLiteral("categoryCard"), QStringLiteral("Услуги"));
    QCOMPARE(services->subtitleLabel()->text(), QStringLiteral("Доход"));
    trigger(services, QStringLiteral("Удалить"));
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Категория используется в операциях"));
    // The refusal left both categories in place.
    QCOMPARE(await(db().getAllCategories()).size(), 2);

    // Category 1 is "Услуги". Once no operation refers to it, the same menu entry deletes it.
    exec("DELETE FROM operations WHERE category_id = 1");
    trigger(card(page, QStringLiteral("categoryCard"), QStringLiteral("Услуги")), QStringLiteral("Удалить"));
    QTRY_COMPARE(titles(page->findChildren<RowCard*>(QStringLiteral("categoryCard"))), QStringList{"Рабочие расходы"});
}

void ReferencePagesTest::categoryFormKind()
{
    AppPage* page = openFromHub(QStringLiteral("Категории"));
    // The result is dropped: the call is there to wait until the page has loaded.
    cardsOf(page, QStringLiteral("categoryCard"));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    AppPage* form = top();
    QCOMPARE(form->title(), QStringLiteral("Новая категория"));
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("kindExpenseButton"))->isChecked()); // expense by default
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("kindIncomeButton")), Qt::LeftButton);
    type(form, QStringLiteral("nameEdit"), QStringLiteral("Бонусы"));
    save(form);
    QTRY_COMPARE(top(), page);
    // "Услуги" from the test data and the new "Бонусы".
    QCOMPARE(await(db().getCategories(OperationKind::Income)).size(), 2);

    // Editing a used category may change its kind.
    QTRY_VERIFY(card(page, QStringLiteral("categoryCard"), QStringLiteral("Рабочие расходы")));
    QTest::mouseClick(card(page, QStringLiteral("categoryCard"), QStringLiteral("Рабочие расходы")), Qt::LeftButton);
    form = top();
    QCOMPARE(form->title(), QStringLiteral("Категория"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("kindIncomeButton")), Qt::LeftButton);
    save(form);
    QTRY_COMPARE(top(), page);
    // "Рабочие расходы" was the only expense category, so none is left once it has become income.
    QCOMPARE(await(db().getCategories(OperationKind::Expense)).size(), 0);
}

void ReferencePagesTest::accountBalancesAndSwitchOff()
{
    const qint64 card1 = await(db().addAccount({QStringLiteral("Карта"), QStringLiteral("RUB"), 1000, true}));
    await(db().addAccount({QStringLiteral("Долг"), QStringLiteral("USD"), -25.5, true}));
    // Both rows take the same account, as arg() fills in every %1. They are stored before the page
    // opens, so the balance to expect is 1000 + 500 - 200 = 1300.
    exec(QStringLiteral("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                        "account_id) VALUES ('INCOME', 500, '2024-01-01', 1, 1, %1), ('EXPENSE', 200, '2024-01-02', "
                        "1, 2, %1)")
             .arg(card1));
    AppPage* page = openFromHub(QStringLiteral("Счета"));
    QList<RowCard*> tiles = cardsOf(page, QStringLiteral("accountTile"));
    QCOMPARE(titles(tiles), (QStringList{"Долг", "Карта"}));
    auto* cardTile = qobject_cast<AccountTile*>(tiles[1]);
    // Polled because the balance may arrive after the tile. Thousands are separated by a no-break
    // space, and the negative balance below starts with U+2212, not a hyphen; an ordinary space or
    // hyphen would not match.
    QTRY_COMPARE(cardTile->balanceText(), QString::fromUtf16(u"1\u00A0300,00 ₽"));
    QTRY_COMPARE(qobject_cast<AccountTile*>(tiles[0])->balanceText(), QStringLiteral("\u221225,50 $"));
    QCOMPARE(cardTile->subtitleLabel()->text(), QStringLiteral("Активен"));

    trigger(cardTile, QStringLiteral("Отключить"));
    // "Карта" comes last before and after the switch, so this can pass at once; the subtitle
    // checked next is what shows that the change has arrived.
    QTRY_COMPARE(titles(page->findChildren<RowCard*>(QStringLiteral("accountTile"))), (QStringList{"Долг", "Карта"}));
    QTRY_COMPARE(card(page, QStringLiteral("accountTile"), QStringLiteral("Карта"))->subtitleLabel()->text(),
                 QStringLiteral("Отключён"));
    // Looked up again, since cardTile may belong to the list from before the reload.
    RowCard* off = card(page, QStringLiteral("accountTile"), QStringLiteral("Карта"));
    QVERIFY(off->titleLabel()->font().strikeOut());
    QTRY_COMPARE(qobject_cast<AccountTile*>(off)->balanceText(), QString::fromUtf16(u"1\u00A0300,00 ₽"));
    // getAccounts() leaves out the account that is switched off, so one of the two remains.
    QCOMPARE(await(db().getAccounts()).size(), 1);
}

void ReferencePagesTest::accountFormAmounts()
{
    await(db().addAccount({QStringLiteral("Кошелёк"), QStringLiteral("USD"), 0.5, true}));
    AppPage* page = openFromHub(QStringLiteral("Счета"));
    QTest::mouseClick(cardsOf(page, QStringLiteral("accountTile")).first(), Qt::LeftButton);
    AppPage* form = top<AccountFormPage>();
    QCOMPARE(form->title(), QStringLiteral("Редактировать счёт"));
    // The fields appear when the form's own load is done, which may be after the page is on the
    // stack.
    QTRY_VERIFY(form->findChild<QLineEdit*>(QStringLiteral("balanceEdit")));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("balanceEdit"))->text(), QStringLiteral("0,50"));
    auto* currency = form->findChild<QComboBox*>(QStringLiteral("currencyCombo"));
    QCOMPARE(currency->currentText(), QStringLiteral("USD · $"));
    // The currency of an existing account is fixed.
    QVERIFY(!currency->isEnabled());

    type(form, QStringLiteral("balanceEdit"), QStringLiteral("abc"));
    save(form);
    QCOMPARE(message(form, QStringLiteral("balance")), QStringLiteral("Введите сумму числом, например 150 000,50"));
    // Minus, a grouping space and a decimal comma in one value, which has to be stored as -1250.5.
    type(form, QStringLiteral("balanceEdit"), QStringLiteral("-1 250,50"));
    save(form);
    QTRY_COMPARE(top(), page);
    QCOMPARE(await(db().getAllAccounts()).first().initialBalance, -1250.5);
}

// A new account is in the base currency, whatever code sorts first (it was the smallest code,
// EUR, before the base currency became the choice to start from).
void ReferencePagesTest::newAccountStartsWithTheBaseCurrency()
{
    await(db().setBaseCurrency(QStringLiteral("USD")));
    AppPage* page = openFromHub(QStringLiteral("Счета"));
    // The test data has no accounts, which is why first() further down is the account saved here.
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("emptyState")));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    AppPage* form = top<AccountFormPage>();
    QCOMPARE(form->title(), QStringLiteral("Новый счёт"));
    QTRY_VERIFY(form->findChild<QComboBox*>(QStringLiteral("currencyCombo")));
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("currencyCombo"))->currentText(), QStringLiteral("USD · $"));
    QApplication::setActiveWindow(m_window.get());
    QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QLineEdit*>(QStringLiteral("nameEdit")));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("balanceEdit"))->text(), QStringLiteral("0"));
    save(form);
    QCOMPARE(message(form, QStringLiteral("name")), QStringLiteral("Введите название"));
    type(form, QStringLiteral("nameEdit"), QStringLiteral("Евро-счёт"));
    type(form, QStringLiteral("balanceEdit"), QStringLiteral("-10,25"));
    save(form);
    QTRY_COMPARE(top(), page);
    const Account saved = await(db().getAllAccounts()).first();
    QCOMPARE(saved.currencyCode, QStringLiteral("USD"));
    QCOMPARE(saved.initialBalance, -10.25);
}

// "page" is the title the test chooses its route by, "table" the one that page cannot load
// without. The account form loses the currencies and not the accounts, as the account list has to
// load before the form can be opened.
void ReferencePagesTest::failingLoadShowsTheErrorCard_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("table"); // hidden while the page loads
    QTest::newRow("currencies") << "Валюты"
                                << "currencies";
    QTest::newRow("projects") << "Проекты"
                              << "projects";
    QTest::newRow("categories") << "Категории"
                                << "categories";
    QTest::newRow("accounts") << "Счета"
                              << "accounts";
    QTest::newRow("account form") << "Новый счёт"
                                  << "currencies";
    QTest::newRow("tax settings") << "Налоговый режим"
                                  << "app_settings";
}

void ReferencePagesTest::failingLoadShowsTheErrorCard()
{
    QFETCH(QString, page);
    QFETCH(QString, table);
    // Renaming the table makes the next query on it fail, yet keeps the rows for the retry. It has
    // to run just before the page under test opens: the pages on the way there still need their
    // data.
    const auto hide = [&] { exec(QStringLiteral("ALTER TABLE %1 RENAME TO hidden_table").arg(table)); };
    // Registered before the load, because it applies to messages still to come. It also fails the
    // test if the warning is not printed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("failed: no such table: ") + table));
    AppPage* opened = nullptr;
    if (page == QStringLiteral("Валюты")) {
        hide();
        opened = section(4);
    } else if (page == QStringLiteral("Новый счёт")) {
        AppPage* accounts = openFromHub(QStringLiteral("Счета"));
        // Waits until the account list has loaded, so that hiding the table hits the form alone.
        QTRY_VERIFY(accounts->findChild<QWidget*>(QStringLiteral("emptyState")));
        hide();
        QTest::mouseClick(accounts->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
        opened = top<AccountFormPage>();
    } else {
        hide();
        opened = openFromHub(page);
    }
    QVERIFY(opened);
    QTRY_VERIFY(opened->findChild<QWidget*>(QStringLiteral("errorCard")));
    QVERIFY(!opened->findChild<QWidget*>(QStringLiteral("loadingCard")));
    QVERIFY(opened->findChild<ClampedLabel*>(QStringLiteral("errorMessage"))->text().contains(table));
    // A form that failed to load must not offer to save: the button is either absent or hidden.
    QVERIFY(!opened->findChild<QPushButton*>(QStringLiteral("saveButton")) ||
            !opened->findChild<QPushButton*>(QStringLiteral("saveButton"))->isVisible());

    // The name is restored before the click, so the retry finds the table again.
    exec(QStringLiteral("ALTER TABLE hidden_table RENAME TO %1").arg(table));
    QTest::mouseClick(opened->findChild<QPushButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
    QTRY_VERIFY(!opened->findChild<QWidget*>(QStringLiteral("loadingCard")));
    QVERIFY(!opened->findChild<QWidget*>(QStringLiteral("errorCard")));
    // A loaded page is recognised by its kind: a list by its cards or its empty state, a form by a
    // visible save button. The button is looked at when neither of the first two is found, and has
    // to exist then.
    QTRY_VERIFY(!opened->findChildren<RowCard*>().isEmpty() ||
                opened->findChild<QWidget*>(QStringLiteral("emptyState")) ||
                opened->findChild<QPushButton*>(QStringLiteral("saveButton"))->isVisible());
}

void ReferencePagesTest::longNamesKeepControlsInside()
{
    // Wide letters without a space: there is nowhere to wrap, so a title that did not shorten
    // would push the balance and the menu button out of the window.
    const QString name = QString(300, QChar(u'Щ'));
    await(db().addAccount({name, QStringLiteral("RUB"), 1234567.89, true}));
    m_window->resize(600, 800);
    AppPage* page = openFromHub(QStringLiteral("Счета"));
    auto* tile = qobject_cast<AccountTile*>(cardsOf(page, QStringLiteral("accountTile")).first());
    QTRY_VERIFY(!tile->balanceText().isEmpty());
    QTRY_VERIFY(tile->findChild<QLabel*>(QStringLiteral("balanceLabel"))->isVisible());

    const QRect window = m_window->rect();
    // Confirms that the window really took this width; a larger minimum would make the checks
    // below too easy.
    QCOMPARE(window.width(), 600);
    for (QWidget* control : {static_cast<QWidget*>(tile->findChild<QLabel*>(QStringLiteral("balanceLabel"))),
                             static_cast<QWidget*>(tile->menuButton())}) {
        // Brought into window coordinates, since a widget's own geometry is relative to its
        // parent.
        const QRect shown(control->mapTo(m_window.get(), QPoint(0, 0)), control->size());
        QVERIFY2(window.contains(shown), qPrintable(control->objectName()));
        QVERIFY(control->width() >= control->sizeHint().width()); // not squeezed either
    }
    auto* title = qobject_cast<ElidedLabel*>(tile->titleLabel());
    QVERIFY(title);
    QVERIFY(title->isElided());
    QCOMPARE(title->text(), name); // whole, for the tooltip
    // The right edge of the title may touch the left edge of the menu button, but not run under
    // it.
    QVERIFY(title->mapTo(m_window.get(), QPoint(title->width(), 0)).x() <=
            tile->menuButton()->mapTo(m_window.get(), QPoint(0, 0)).x());
}

void ReferencePagesTest::blankNameIsRefused_data()
{
    QTest::addColumn<QString>("page");
    // The other fields get valid texts, so the blank name is the one reason left for a refusal.
    QTest::addColumn<QStringList>("otherFields"); // "edit=text"
    QTest::newRow("category") << "Категории" << QStringList{};
    QTest::newRow("account") << "Счета" << QStringList{"balanceEdit=5"};
    QTest::newRow("currency") << "Валюты" << QStringList{"codeEdit=KZT", "symbolEdit=T", "rateEdit=1"};
}

void ReferencePagesTest::blankNameIsRefused()
{
    QFETCH(QString, page);
    QFETCH(QStringList, otherFields);
    // Counts in the file itself, so a row written by mistake is noticed even if the page does not
    // show it.
    const auto rows = [&] {
        return rowCount(m_home, page == QStringLiteral("Категории") ? "categories"
                                : page == QStringLiteral("Счета")   ? "accounts"
                                                                    : "currencies");
    };
    const qint64 before = rows();
    AppPage* list = page == QStringLiteral("Валюты") ? section(4) : openFromHub(page);
    // The list has to finish loading before its add button is used.
    QTRY_VERIFY(!list->findChild<QWidget*>(QStringLiteral("loadingCard")));
    QTest::mouseClick(list->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    AppPage* form = top();
    QTRY_VERIFY(form->findChild<QLineEdit*>(QStringLiteral("nameEdit")));
    // Splits at the first "=": "codeEdit=KZT" gives the edit "codeEdit" and the text "KZT". Any
    // later "=" would stay in the text.
    for (const QString& field : otherFields)
        type(form, field.section(QLatin1Char('='), 0, 0), field.section(QLatin1Char('='), 1));
    type(form, QStringLiteral("nameEdit"), QStringLiteral("   "));
    save(form);
    QCOMPARE(message(form, QStringLiteral("name")), QStringLiteral("Введите название"));
    // Leaves time for a mistaken write, so the unchanged count below means something.
    QTest::qWait(100);
    QCOMPARE(top(), form);
    QCOMPARE(rows(), before);
}

BREVINK_TEST_MAIN(ReferencePagesTest, QApplication)
#include "tst_reference_pages.moc"
