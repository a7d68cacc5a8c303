/*
 * Drives the app's page, notice and dialog widgets in real shown windows, with simulated clicks
 * and keys, and checks what the user would see and what the callbacks report. Tests that need page
 * navigation build a StackWindow, open pages or questions from its section page, and collect
 * answers in local variables captured by the callbacks. TestHome is reset before every test
 * function and data row, so no test relies on what another left behind. Effects that come through
 * the event loop are awaited with QTRY macros, while plain comparisons mark what must hold as soon
 * as the call returns. Focus checks first activate the window, because Qt gives keyboard focus
 * only inside the active one.
 */
#include "Await.h"
#include "TestMain.h"
#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "theme/Icons.h"
#include "widgets/AppPage.h"
#include "widgets/Buttons.h"
#include "widgets/ClampedLabel.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/ErrorCard.h"
#include "widgets/FormPage.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"
#include "widgets/RevealFile.h"
#include "widgets/SettingsTile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

namespace {
// A window with a page stack whose bottom page is a section-like page.
struct StackWindow
{
    // Must stay the first member: the next initialiser passes its address to the stack, and
    // members are initialised in declaration order.
    QWidget window;
    PageStack* stack = new PageStack(&window);
    AppPage* section = new AppPage(QStringLiteral("Ещё"));

    StackWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        // Without margins the stack covers the whole window, which the check that an opened page
        // is as wide as the window relies on.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(stack);
        stack->addWidget(section);
        window.resize(1000, 700);
        window.show();
        // A QVERIFY here would only return from the constructor and let the test carry on with an
        // unexposed window, so a failure ends the run instead.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was not exposed");
    }
};

// Searches the page's whole widget tree by object name. The result is null if there is no such
// button, and callers use it unchecked.
QToolButton* backButton(AppPage* page)
{
    return page->findChild<QToolButton*>(QStringLiteral("backButton"));
}
} // namespace

class PageFrameTest : public QObject
{
    Q_OBJECT

public:
    explicit PageFrameTest(TestHome&) {}

private Q_SLOTS:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one.
    void init() { TestHome::reset(); }

    void marginsFollowTheWidth_data();
    void marginsFollowTheWidth();
    void titleLineAndFormWidth();
    void backButtonOnlyOverAnotherPage();
    void closingReportsTheResultToTheOpener();
    void escapeClosesWithoutResult();
    void goneOpenerHearsNothing();
    void errorCardCutsTheMessageToFourLines();
    void settingsTileWithAndWithoutAction();
    void shortNoticeGoesStickyNoticeStays();
    void deliverSkipsADeadContext();
    void deliverHandsOverFailureText();
    void digitsTypedAnywhereGoToTheField_data();
    void digitsTypedAnywhereGoToTheField();
    void calendarKeysOnlyMove();
    void datePickerTakesATypedDate();
    void buttonsTakeTheFocusFromTheKeyboardOnly();
    void questionIsACardOverTheDimmedWindow();
    void questionAnswers_data();
    void questionAnswers();
    void questionGoesWithItsPage();
};

// The margins in the rows are those before centring; the test adds the inset itself, since it
// depends on the real body width. The rows at 899 and 900 stand on either side of the switch from
// narrow to wide margins.
void PageFrameTest::marginsFollowTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QMargins>("margins");

    // Sides exclude the centring inset; the bottom leaves room for a notice below the last card.
    QTest::newRow("899") << 899 << QMargins(16, 8, 16, 24 + 72);
    QTest::newRow("900") << 900 << QMargins(32, 28, 32, 36 + 72);
    QTest::newRow("980") << 980 << QMargins(32, 28, 32, 36 + 72);
    QTest::newRow("1300 centred") << 1300 << QMargins(32, 28, 32, 36 + 72);
    // One pixel more than the row before, so that once both bodies exceed the content limit, one
    // of the two leaves an odd number of pixels to share out.
    QTest::newRow("1301: an odd pixel over") << 1301 << QMargins(32, 28, 32, 36 + 72);
}

void PageFrameTest::marginsFollowTheWidth()
{
    QFETCH(int, width);
    QFETCH(QMargins, margins);
    AppPage page(QStringLiteral("Страница"));
    auto* child = new QLabel(QStringLiteral("Карточка"));
    page.addChild(child);
    page.resize(width, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QWidget* body = page.findChild<QWidget*>(QStringLiteral("pageBody"));
    // Centred within the viewport, which keeps room for the scroll bar whether or not it shows.
    // An odd pixel left over goes to the right margin.
    const int spare = std::max(0, body->width() - AppPage::maxContentWidth);
    // Integer division rounds down and the right side takes the rest: a spare of 101 gives 50 on
    // the left and 51 on the right. A body within the limit has a spare of 0 and keeps the row's
    // margins as they are.
    const int inset = spare / 2;
    margins += QMargins(inset, 0, spare - inset, 0);
    QCOMPARE(body->layout()->contentsMargins(), margins);
    const QWidget* title = page.findChild<QWidget*>(QStringLiteral("titleLine"));
    QCOMPARE(title->geometry().left(), margins.left());
    QCOMPARE(title->geometry().top(), margins.top());
    // Children take the content width and start 12 pixels below the title line.
    QCOMPARE(child->width(), body->width() - margins.left() - margins.right());
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A title line at top
    // 28 with height 40 has its bottom at 67, so the child is expected at 80, which is 28 + 40 +
    // 12.
    QCOMPARE(child->geometry().top(), title->geometry().bottom() + 1 + 12);
    // The side margins count as part of the maximum content width, so a card is at least 64 pixels
    // narrower than that limit. Below 900 the sides are 16, and this sum would not apply.
    if (width >= 900)
        QVERIFY2(child->width() + 2 * 32 <= AppPage::maxContentWidth,
                 qPrintable(QStringLiteral("page %1, body %2, child %3, margins %4")
                                .arg(page.width())
                                .arg(body->width())
                                .arg(child->width())
                                .arg(margins.left())));
}

void PageFrameTest::titleLineAndFormWidth()
{
    // The title line is as tall with actions as without, so titles and first cards never jump.
    AppPage plain(QStringLiteral("Страница"));
    AppPage withAction(QStringLiteral("Страница"));
    withAction.setAction(new QToolButton);
    for (AppPage* page : {&plain, &withAction}) {
        page->addChild(new QLabel(QStringLiteral("Карточка")));
        page->resize(1280, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }
    // Mapping to the page gives the card's position as seen in the page, whatever containers lie
    // between them.
    const auto top = [](AppPage& page) { return page.bodyChildren().first()->mapTo(&page, QPoint(0, 0)).y(); };
    QCOMPARE(top(withAction), top(plain));

    // A form keeps to a desktop form's width, centred, however wide the window.
    auto* name = new QLabel(QStringLiteral("Поле"));
    // The limit changes on a page that is already shown, so the new width may arrive only with a
    // later layout pass; the check below therefore retries.
    plain.setMaxContentWidth(FormPage::formWidth);
    plain.setChildren({name});
    QTRY_VERIFY2(name->width() <= 560,
                 qPrintable(QStringLiteral("page %1, field %2").arg(plain.width()).arg(name->width())));
    const int left = name->mapTo(&plain, QPoint(0, 0)).x();
    // The scroll bar's room, and an odd pixel left over.
    const int room = plain.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1;
    // Compares the gap left of the field with the gap right of it. On a 1280 page with a 16 pixel
    // scroll bar, a 560 field centred in the remaining 1264 starts at 352 and leaves 368 on the
    // right: a difference of 16, within the 17 allowed.
    QVERIFY(std::abs(left - (plain.width() - left - name->width())) <= room);
}

void PageFrameTest::backButtonOnlyOverAnotherPage()
{
    StackWindow w;
    // isHidden() reads the button's own state, so it can't pass merely because a parent is not
    // shown. The isVisible() check below is the stricter one for the opposite case, as it needs
    // every parent shown too.
    QVERIFY(backButton(w.section)->isHidden());
    auto* opened = new AppPage(QStringLiteral("Проекты"));
    PageStack::open(w.section, opened);
    QCOMPARE(w.stack->currentWidget(), opened);
    // The section page at the bottom is not counted, only the pages opened over it.
    QCOMPARE(w.stack->openPageCount(), 1);
    QVERIFY(backButton(opened)->isVisible());
    QCOMPARE(backButton(opened)->toolTip(), QStringLiteral("Назад (Esc)")); // the key named
    QCOMPARE(backButton(opened)->accessibleName(), QStringLiteral("Назад"));
    QCOMPARE(opened->width(), w.window.width()); // fills the window
}

void PageFrameTest::closingReportsTheResultToTheOpener()
{
    StackWindow w;
    QList<bool> results;
    // QPointer turns null when the page is deleted. The page has to survive its first closePage(),
    // because the second is called on the same object; deletion is awaited afterwards.
    QPointer<AppPage> form = new AppPage(QStringLiteral("Проект"));
    PageStack::open(w.section, form, [&](bool saved) { results << saved; });
    form->closePage(true);
    form->closePage(true); // a second close of the same page is ignored
    // One entry proves two things: the first close reported at once, without waiting for the event
    // loop, and the second added nothing.
    QCOMPARE(results, QList<bool>{true});
    QCOMPARE(w.stack->currentWidget(), w.section);
    QTRY_VERIFY(form.isNull());

    auto* other = new AppPage(QStringLiteral("Проект"));
    PageStack::open(w.section, other, [&](bool saved) { results << saved; });
    QTest::mouseClick(backButton(other), Qt::LeftButton);
    // The back button closes with false. The inner parentheses keep the comma in the list from
    // splitting the macro's arguments.
    QCOMPARE(results, (QList<bool>{true, false}));
}

void PageFrameTest::escapeClosesWithoutResult()
{
    StackWindow w;
    QList<bool> results;
    auto* form = new AppPage(QStringLiteral("Проект"));
    auto* field = new QLineEdit;
    form->addChild(field);
    PageStack::open(w.section, form, [&](bool saved) { results << saved; });
    QApplication::setActiveWindow(&w.window);
    field->setFocus();
    // The key goes to the field and not to the page, so closing has to work while the user is
    // typing in a form.
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(results, QList<bool>{false});
}

void PageFrameTest::goneOpenerHearsNothing()
{
    StackWindow w;
    bool called = false;
    // The opener here is a plain widget inside the section, not a page, so open() has to find the
    // stack from any widget within it.
    auto* opener = new QLabel(w.section);
    auto* form = new AppPage(QStringLiteral("Проект"));
    PageStack::open(opener, form, [&](bool) { called = true; });
    delete opener;
    form->closePage(true);
    QVERIFY(!called);
    // Only the callback depends on the opener being alive. The form still closes and the section
    // comes back.
    QCOMPARE(w.stack->currentWidget(), w.section);
}

void PageFrameTest::errorCardCutsTheMessageToFourLines()
{
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    bool retried = false;
    ErrorCard card(QStringLiteral("Не удалось загрузить главную"), lines.join(QLatin1Char('\n')),
                   [&] { retried = true; });
    card.resize(400, 300);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Ten lines go in and the label may show four, so the fourth has to carry the ellipsis
    // (U+2026) that tells the user something was cut.
    const QStringList shown = card.messageLabel()->visibleLines();
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.first(), QStringLiteral("Строка 1"));
    QVERIFY(shown.last().endsWith(QChar(0x2026)));
    // Exactly four line spacings high, so no strip of a fifth line shows and no empty space is
    // left.
    QCOMPARE(card.messageLabel()->height(), 4 * card.messageLabel()->fontMetrics().lineSpacing());

    auto* retry = card.findChild<QPushButton*>(QStringLiteral("retryButton"));
    QCOMPARE(retry->text(), QStringLiteral("Повторить"));
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(retried);

    // The opposite case: a text within the limit comes back whole, without an ellipsis. The label
    // is never shown, so visibleLines() must work from its size alone.
    ClampedLabel shortText(QStringLiteral("Одна строка"), 4);
    shortText.resize(400, 100);
    QCOMPARE(shortText.visibleLines(), QStringList{QStringLiteral("Одна строка")});
}

void PageFrameTest::settingsTileWithAndWithoutAction()
{
    int taps = 0;
    // Built without a callback, which is what makes a tile inert: it gets no chevron to promise
    // that something opens.
    SettingsTile inert(0xe2c7, QStringLiteral("Состояние"), QStringLiteral("Отключён"));
    SettingsTile active(0xe2c7, QStringLiteral("Проекты"), QStringLiteral("Справочник активных проектов"),
                        [&] { ++taps; });
    for (SettingsTile* tile : {&inert, &active}) {
        tile->resize(400, 72);
        tile->show();
        QVERIFY(QTest::qWaitForWindowExposed(tile));
    }
    QVERIFY(!inert.findChild<QWidget*>(QStringLiteral("chevron")));
    QTest::mouseClick(&inert, Qt::LeftButton);
    QCOMPARE(taps, 0);

    QVERIFY(active.findChild<QWidget*>(QStringLiteral("chevron")));
    QTest::mouseClick(&active, Qt::LeftButton);
    // A tile with an action also answers the keyboard. One click and one Return make the two taps
    // expected below.
    QTest::keyClick(&active, Qt::Key_Return);
    QCOMPARE(taps, 2);
}

void PageFrameTest::shortNoticeGoesStickyNoticeStays()
{
    StackWindow w;
    showNotice(w.section, QStringLiteral("Операция удалена"));
    NoticeHost* host = NoticeHost::of(&w.window);
    QCOMPARE(host->currentNotice()->text(), QStringLiteral("Операция удалена"));
    // The limit is the notice's own lifetime plus 2 seconds of slack for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!host->currentNotice(), NoticeHost::shortNoticeMs + 2000);

    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("tax-report-2024.csv"));
    showSavedFileNotice(w.section, QStringLiteral("Отчёт сохранён"), file);
    // The notice shows the path as the platform writes it, with backslashes on Windows, though it
    // was passed with forward slashes.
    QCOMPARE(host->currentNotice()->text(), QStringLiteral("Отчёт сохранён: ") + QDir::toNativeSeparators(file));
    QCOMPARE(host->currentNotice()->findChild<QPushButton*>(QStringLiteral("noticeAction"))->text(),
             QStringLiteral("Показать"));
    // Waits half a second past the lifetime of a short notice. A retrying check would pass at once
    // and prove nothing about lasting.
    QTest::qWait(NoticeHost::shortNoticeMs + 500);
    QVERIFY(host->currentNotice() && host->isVisible()); // it outlasts a short notice
    QVERIFY(host->geometry().bottom() < w.window.height());

    // A later short notice shows above it and leaves it in place.
    Notice* sticky = host->stickyNotice();
    showNotice(w.section, QStringLiteral("Категория удалена"));
    QCOMPARE(host->currentNotice()->text(), QStringLiteral("Категория удалена"));
    // Compares pointers: the sticky notice must be the same object, not one rebuilt with the same
    // text.
    QCOMPARE(host->stickyNotice(), sticky);
    QVERIFY(host->currentNotice()->geometry().bottom() < sticky->geometry().top());
    // currentNotice() gives the short notice while it lasts, then falls back to the sticky one
    // beneath it.
    QTRY_COMPARE_WITH_TIMEOUT(host->currentNotice(), sticky, NoticeHost::shortNoticeMs + 2000);
    QVERIFY(sticky->isVisible());

    QTest::mouseClick(host->currentNotice()->findChild<QToolButton*>(QStringLiteral("noticeDismiss")), Qt::LeftButton);
    QTRY_VERIFY(!host->currentNotice());
}

void PageFrameTest::deliverSkipsADeadContext()
{
    // A page that is left while its data loads must never hear of the result.
    bool touched = false;
    // A promise held by the test fixes the order of events: the result is produced only after the
    // page is gone.
    QPromise<int> promise;
    promise.start();
    auto page = std::make_unique<QObject>();
    deliver(page.get(), promise.future(), [&](int) { touched = true; });
    // The same with a real database query, which finishes in its own time, perhaps before the page
    // is destroyed.
    deliver(page.get(), AppDatabase::instance().getSetting(QStringLiteral("base_currency")),
            [&](const std::optional<QString>&) { touched = true; });
    page.reset();
    promise.addResult(1);
    promise.finish();
    // Lets the event loop run, so that a callback wrongly left in the queue would fire and be
    // caught. That something doesn't happen can only be checked after a fixed wait.
    QTest::qWait(200);
    QVERIFY(!touched);

    std::optional<QString> received;
    QObject alive;
    // The same query with a living context does answer, so the silence above comes from the dead
    // context and not from a query that never finishes.
    deliver(&alive, AppDatabase::instance().getSetting(QStringLiteral("base_currency")),
            [&](const std::optional<QString>& value) { received = value; });
    QTRY_COMPARE(received, std::optional<QString>(QStringLiteral("RUB")));
}

void PageFrameTest::deliverHandsOverFailureText()
{
    QObject context;
    QString failure;
    // The exception is thrown on a pool thread and must reach the failure callback as text. The
    // explicit int return type is needed because the body only throws and would otherwise be
    // deduced as void, which wouldn't fit the result callback.
    deliver(
        &context, QtConcurrent::run([]() -> int { throw AppError(QStringLiteral("Базовую валюту нельзя удалить")); }),
        [](int) { QFAIL("no result expected"); }, [&](const QString& message) { failure = message; });
    QTRY_COMPARE(failure, QStringLiteral("Базовую валюту нельзя удалить"));
}

// "20.03.2026" then Enter, typed while the calendar or a button has the focus, is the day typed:
// the calendar's own typing once read it as a day of 2020 with a broken month.
void PageFrameTest::digitsTypedAnywhereGoToTheField_data()
{
    QTest::addColumn<QString>("focus"); // the object name of what has the focus, or the calendar's view
    QTest::newRow("the calendar") << QString();
    QTest::newRow("Выбрать") << QStringLiteral("confirmButton");
}

void PageFrameTest::digitsTypedAnywhereGoToTheField()
{
    QFETCH(QString, focus);
    DatePickerDialog dialog(QDate(2020, 1, 1), QDate(2030, 12, 31), QDate(2026, 12, 17));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    auto* calendar = dialog.findChild<QCalendarWidget*>();
    // The view is looked up inside the calendar by its type, because it is this inner widget, not
    // the calendar around it, that receives the keys.
    QWidget* target = focus.isEmpty() ? static_cast<QWidget*>(calendar->findChild<QAbstractItemView*>())
                                      : dialog.findChild<QWidget*>(focus);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    // Only the first digit is sent to the widget in focus. It must move the focus to the field and
    // arrive there itself; the rest is typed into the field, and the full text checked below shows
    // that the 2 was neither lost nor added to the old date.
    QTest::keyClicks(target, QStringLiteral("2"));
    QLineEdit* typed = dialog.findChild<QLineEdit*>(QStringLiteral("typedDateEdit"));
    QVERIFY(typed->hasFocus());
    QTest::keyClicks(typed, QStringLiteral("0.03.2026"));
    QCOMPARE(typed->text(), QStringLiteral("20.03.2026"));
    // Checked before Enter: the calendar follows the field as soon as the text is a whole date.
    QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 20));
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.date(), QDate(2026, 3, 20));
}

// The calendar itself never turns keys into a day: arrows move, digits go to the field.
void PageFrameTest::calendarKeysOnlyMove()
{
    DatePickerDialog dialog(QDate(2020, 1, 1), QDate(2030, 12, 31), QDate(2026, 12, 17));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    auto* calendar = dialog.findChild<QCalendarWidget*>();
    // Qt's calendar has its own date editing by keyboard, which would compete with the field for
    // the digits.
    QVERIFY(!calendar->isDateEditEnabled());
    auto* view = calendar->findChild<QAbstractItemView*>();
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 18));
    // Enter in the calendar accepts the day the arrow moved to, the 18th, not the 17th the dialog
    // was opened with.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(dialog.date(), QDate(2026, 12, 18));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void PageFrameTest::datePickerTakesATypedDate()
{
    DatePickerDialog dialog(QDate(2020, 1, 1), QDate(2030, 12, 31), QDate(2026, 12, 17));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    auto* calendar = dialog.findChild<QCalendarWidget*>();
    // This object name is set by Qt inside QCalendarWidget, not by the dialog.
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QCOMPARE(month->text(), QStringLiteral("Декабрь")); // a title, with its capital
    QLineEdit* typed = dialog.findChild<QLineEdit*>(QStringLiteral("typedDateEdit"));
    QCOMPARE(typed->text(), QStringLiteral("17.12.2026"));

    // A day clicked shows in the field; a day typed whole moves the calendar.
    calendar->setSelectedDate(QDate(2026, 12, 3));
    QCOMPARE(typed->text(), QStringLiteral("03.12.2026"));
    typed->setFocus();
    // Selecting the old text makes the typing replace it. Otherwise the keys would be added to the
    // date already there.
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("15.03.2026"));
    QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 15));
    QTRY_COMPARE(month->text(), QStringLiteral("Март"));

    // A text that is no day of the range keeps the dialog open and says what is expected.
    typed->selectAll();
    // Right in form, but February has no 31st, so matching the pattern alone is not enough to be
    // accepted.
    QTest::keyClicks(typed, QStringLiteral("31.02.2026"));
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("typedDateMessage"));
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("Введите дату в виде ДД.ММ.ГГГГ, с 01.01.2020 по 31.12.2030"));
    typed->selectAll();
    // Day and month may be typed without leading zeros: 1.4.2026 is read as 1 April 2026. It also
    // shows that a refused text doesn't block the next try.
    QTest::keyClicks(typed, QStringLiteral("1.4.2026"));
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.date(), QDate(2026, 4, 1));
}

// A click on a button left the focus ring on it; the ring is the keyboard's now, and the field
// the user typed in keeps the focus.
void PageFrameTest::buttonsTakeTheFocusFromTheKeyboardOnly()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The widgets are created in the order field, filled, icon. Qt's default Tab order follows
    // creation, and the two Tab presses at the end depend on it.
    auto* field = new QLineEdit(&window);
    QPushButton* filled = Buttons::filled(QStringLiteral("Сохранить"), 0, &window);
    QToolButton* icon = Buttons::icon(Icons::refresh, QStringLiteral("Обновить"), &window);
    layout->addWidget(field);
    layout->addWidget(filled);
    layout->addWidget(icon);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::mouseClick(filled, Qt::LeftButton);
    QTest::mouseClick(icon, Qt::LeftButton);
    // Checked after both clicks, so neither kind of button may take the focus with the mouse. The
    // Tab steps below show that both still take it from the keyboard.
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(filled->hasFocus());
    QTest::keyClick(filled, Qt::Key_Tab);
    QVERIFY(icon->hasFocus());
}

namespace {
// Asks a question from the given widget and returns its dialog, or null if none is found. The
// answer stays empty until a callback runs, then holds true for confirmed or false for declined.
// Both callbacks write through the pointer, so the variable must live as long as the question is
// open.
ConfirmDialog* openQuestion(QWidget* context, std::optional<bool>* answer)
{
    ConfirmDialog::ask(
        context, QStringLiteral("Удалить операцию?"), QStringLiteral("Кофе"), QStringLiteral("Удалить"),
        [answer] { *answer = true; }, false, [answer] { *answer = false; });
    auto* dialog = context->window()->findChild<ConfirmDialog*>(QStringLiteral("confirmDialog"));
    // QVERIFY can't be used in a function that returns a value, since it expands to a bare return.
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        qFatal("the question was not exposed");
    return dialog;
}
} // namespace

// The question was the platform's message box; it is the app's card, over its window, which shows
// dimmed around it, and it follows the window when that changes its size.
void PageFrameTest::questionIsACardOverTheDimmedWindow()
{
    StackWindow w;
    // A known background colour makes the dimmed pixel checked below predictable.
    w.window.setStyleSheet(QStringLiteral("QWidget { background: rgb(200, 220, 240); }"));
    std::optional<bool> answer;
    ConfirmDialog* dialog = openQuestion(w.section, &answer);
    QVERIFY(dialog);
    QCOMPARE(dialog->geometry(), w.window.geometry());
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog->title(), QStringLiteral("Удалить операцию?"));
    QCOMPARE(dialog->text(), QStringLiteral("Кофе"));
    const QRect card = dialog->card()->geometry();
    QVERIFY(dialog->rect().contains(card));
    // One pixel of tolerance, because a card can't be centred exactly when its size and the
    // dialog's differ by an odd number.
    QVERIFY(qAbs(card.center().x() - dialog->rect().center().x()) <= 1);
    QVERIFY(qAbs(card.center().y() - dialog->rect().center().y()) <= 1);

    // grab() renders the dialog's own content, not the screen, so the dimmed window has to be part
    // of what the dialog paints.
    const QImage shot = dialog->grab().toImage();
    // The image is in physical pixels: at a device pixel ratio of 2, the point (4, 4) is found at
    // (8, 8). So near the corner it lies outside the centred card.
    const QColor corner = shot.pixelColor(QPoint(4, 4) * shot.devicePixelRatio());
    // The bounds accept a dimmed window and nothing else. Half black over the background gives
    // about (100, 110, 120), which passes; the undimmed blue of 240 is too bright, plain black is
    // too dark, and a neutral grey fails because red must stay below blue.
    QVERIFY2(corner.blue() < 200 && corner.blue() > 100 && corner.red() < corner.blue(), qPrintable(corner.name()));

    w.window.resize(1200, 800);
    QTRY_COMPARE(dialog->geometry(), w.window.geometry());
    QTRY_VERIFY(qAbs(dialog->card()->geometry().center().x() - dialog->rect().center().x()) <= 1);
    dialog->reject();
    QTRY_COMPARE(answer, std::optional<bool>(false));
}

void PageFrameTest::questionAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("the confirming button") << "confirm" << true;
    QTest::newRow("Отмена") << "cancel" << false;
    // Enter must never confirm by accident, so a question opens with the declining button as the
    // one Enter presses.
    QTest::newRow("Enter rests on Отмена") << "enter" << false;
    QTest::newRow("Esc") << "escape" << false;
}

void PageFrameTest::questionAnswers()
{
    QFETCH(QString, how);
    QFETCH(bool, confirmed);
    StackWindow w;
    std::optional<bool> answer;
    ConfirmDialog* dialog = openQuestion(w.section, &answer);
    QVERIFY(dialog);
    QApplication::setActiveWindow(dialog);
    const auto buttons = dialog->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("confirmButton"));
    // The cancel button is taken as the other one of exactly two, so the order in which
    // findChildren() lists them doesn't matter. The count checked above keeps both indexes valid.
    QPushButton* cancel = buttons[0] == confirm ? buttons[1] : buttons[0];
    QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
    // The strings must match the rows of the data function; any that is not confirm, cancel or
    // enter is played as Esc. Keys are sent to the dialog itself and not to a button.
    if (how == QLatin1String("confirm"))
        QTest::mouseClick(confirm, Qt::LeftButton);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(cancel, Qt::LeftButton);
    else
        QTest::keyClick(dialog, how == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
    QTRY_COMPARE(answer, std::optional<bool>(confirmed));
    // findChild() also finds hidden widgets, so this waits until the dialog is really deleted and
    // not just closed.
    QTRY_VERIFY(!w.window.findChild<ConfirmDialog*>());
}

// A question whose page closes goes with it, answering nobody.
void PageFrameTest::questionGoesWithItsPage()
{
    StackWindow w;
    auto* page = new AppPage(QStringLiteral("Шаблоны"));
    PageStack::open(w.section, page);
    std::optional<bool> answer;
    // QPointer lets the test see the dialog's deletion without touching freed memory.
    QPointer<ConfirmDialog> dialog = openQuestion(page, &answer);
    QVERIFY(dialog);
    // Deleted directly, without closePage(), so the question has to react to the page's
    // destruction itself.
    delete page;
    QTRY_VERIFY(!dialog);
    // Empty, not false: false would mean that the declining callback had run.
    QVERIFY(!answer);
}

// Widgets need a full QApplication, so the test's main is told to create one.
BREVINK_TEST_MAIN(PageFrameTest, QApplication)
#include "tst_page_frame.moc"
