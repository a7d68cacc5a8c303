#include "AppWindow.h"
#include "Await.h"
#include "Notices.h"
#include "StatementFixture.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "pages/import/ImportPage.h"
#include "security/PinHash.h"
#include "shell/AppShell.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/FileDialog.h"
#include "widgets/FormPage.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/OperationListView.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

// A new user's tasks done with the keyboard alone: every control is reached with Tab from where
// the focus is, each step lands on a control that is in sight, and the focus never stays put.
class KeyboardTasksTest : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardTasksTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    std::unique_ptr<BrevinkApp> m_window;

    static QWidget* focus() { return QApplication::focusWidget(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus() ? focus() : m_window.get(), key, modifiers);
    }

    // Typed key by key; a Cyrillic letter comes as a key event with its text, as a Russian layout
    // sends it.
    static void type(const QString& text)
    {
        for (const QChar letter : text) {
            if (letter.unicode() < 0x80) {
                QTest::keyClick(focus(), letter.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(focus(), &press);
            QApplication::sendEvent(focus(), &release);
        }
    }

    // The focus is on a control the user can see: shown, and not scrolled or clipped away.
    static bool inSight(QWidget* widget) { return widget && widget->isVisible() && !widget->visibleRegion().isEmpty(); }

    // Presses Tab until `accepts` takes the focused control; false when it is not reached, the
    // focus is lost, stays put or goes out of sight.
    bool tabTo(const std::function<bool(QWidget*)>& accepts, int limit = 200)
    {
        for (int step = 0; step < limit; ++step) {
            QWidget* before = focus();
            if (before && accepts(before))
                return true;
            press(Qt::Key_Tab);
            // A control laid out just now (a card that has just loaded) is placed in the next
            // pass of the event loop.
            if (focus() != before && !inSight(focus()))
                (void)QTest::qWaitFor([] { return inSight(focus()); }, 1000);
            QWidget* after = focus();
            if (!inSight(after) || after == before) {
                qWarning() << "Tab left the focus on" << after << "after" << before;
                return false;
            }
        }
        qWarning("the control was not reached with Tab");
        return false;
    }

    bool tabToName(const QString& name)
    {
        return tabTo([name](QWidget* widget) { return widget->objectName() == name; });
    }

    // A button or a row whose text (or a label inside it) is `text`.
    bool tabToText(const QString& text)
    {
        return tabTo([text](QWidget* widget) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->text() == text)
                return true;
            for (QLabel* label : widget->findChildren<QLabel*>())
                if (label->text() == text)
                    return true;
            return false;
        });
    }

    // The control named `name` has the focus and is in sight (a form's fields show just after
    // they are made).
    static bool focusIsOn(const QString& name)
    {
        return QTest::qWaitFor([name] { return focus() && focus()->objectName() == name && inSight(focus()); });
    }

    // Ctrl+<digit>: the section, once shown.
    bool goToSection(int index)
    {
        press(Qt::Key(Qt::Key_1 + index), Qt::ControlModifier);
        return QTest::qWaitFor([this, index] {
            return m_window->shell()->selectedIndex() == index && m_window->shell()->currentPage()->isVisible();
        });
    }

    // The question asked: it starts on the harmless answer; Tab reaches `answer`, Space presses it.
    bool confirmByKeys(const QString& answer)
    {
        if (!QTest::qWaitFor([] {
                auto* dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
                return dialog && inSight(focus()) && focus()->window() == dialog;
            }))
            return false;
        if (!tabTo([answer](QWidget* widget) {
                auto* button = qobject_cast<QAbstractButton*>(widget);
                return button && button->text() == answer;
            }))
            return false;
        press(Qt::Key_Space);
        // The offscreen platform has no window manager to give the activation back.
        if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }))
            return false;
        if (!QApplication::activeWindow())
            QApplication::setActiveWindow(m_window.get());
        return true;
    }

    template <typename Page> Page* currentPage()
    {
        Page* page = nullptr;
        const bool shown =
            QTest::qWaitFor([&] { return (page = qobject_cast<Page*>(m_window->pageStack()->currentWidget())); });
        return shown ? page : nullptr;
    }

    QString notice() { return waitForNotice(m_window.get()); }
    void dismissNotices() { dismissAllNotices(m_window.get()); }

    QString descriptions()
    {
        return m_home.rowText(QStringLiteral("SELECT group_concat(description, ',') FROM (SELECT description FROM "
                                             "operations WHERE description LIKE 'Клавиатура%' AND id > ? ORDER BY id)"),
                              0);
    }

    int operationCount() { return await(AppDatabase::instance().getDiagnosticInfo()).operationCount; }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 3, 15), QTime(10, 20)));
        await(AppDatabase::instance().setSetting(SettingKeys::autoBackup, QStringLiteral("0")));
        m_window = openAppWindow();
        QApplication::setActiveWindow(m_window.get());
        QTRY_VERIFY(m_window->isActiveWindow());
    }

    void cleanup()
    {
        dismissNotices();
        m_window.reset();
    }

    void addFindEditDeleteAndUndoAnOperation();
    void markATaxPaymentPaid();
    void importAStatement();
    void backUpAndRestore();
    void setThePin();
};

void KeyboardTasksTest::addFindEditDeleteAndUndoAnOperation()
{
    QVERIFY(goToSection(1));
    // Add: the editor takes the amount at once; Enter saves from any field.
    press(Qt::Key_N, Qt::ControlModifier);
    auto* editor = currentPage<FormPage>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->saveButton() && editor->saveButton()->isEnabled());
    QVERIFY(focusIsOn(QStringLiteral("amountEdit")));
    type(QStringLiteral("1500"));
    QVERIFY(tabToName(QStringLiteral("descriptionEdit")));
    type(QStringLiteral("Клавиатура"));
    press(Qt::Key_Return);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(descriptions(), QStringLiteral("Клавиатура"));
    dismissNotices();

    // Find: Ctrl+F, the words, then Tab into the list, whose first row is current.
    press(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(focusIsOn(QStringLiteral("searchEdit")));
    type(QStringLiteral("Клавиатура"));
    auto* list = m_window->shell()->currentPage()->findChild<OperationListView*>();
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QVERIFY(tabTo([list](QWidget* widget) { return widget == list; }));
    QVERIFY(list->currentIndex().isValid());

    // Edit: Enter opens the row; the change is saved with Enter and undone with Ctrl+Z.
    press(Qt::Key_Return);
    editor = currentPage<FormPage>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->saveButton() && editor->saveButton()->isEnabled());
    QVERIFY(focusIsOn(QStringLiteral("amountEdit")));
    QVERIFY(tabToName(QStringLiteral("descriptionEdit")));
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Клавиатура 2"));
    press(Qt::Key_Return);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(descriptions(), QStringLiteral("Клавиатура 2"));
    QCOMPARE(notice(), QStringLiteral("Операция сохранена"));
    QTRY_VERIFY(inSight(focus()));
    QVERIFY(!qobject_cast<QLineEdit*>(focus())); // a text field would take Ctrl+Z as its own
    press(Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(descriptions(), QStringLiteral("Клавиатура"));

    // Delete from the list with Delete; Ctrl+Z brings the row back.
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QVERIFY(tabTo([list](QWidget* widget) { return widget == list; }));
    if (!list->currentIndex().isValid())
        press(Qt::Key_Down);
    press(Qt::Key_Delete);
    QVERIFY(confirmByKeys(QStringLiteral("Удалить")));
    QTRY_COMPARE(descriptions(), QStringLiteral("NULL"));
    QCOMPARE(notice(), QStringLiteral("Операция удалена"));
    // The list, now empty, is gone; the focus stays in sight, out of the text fields.
    QTRY_VERIFY(inSight(focus()));
    QVERIFY(!qobject_cast<QLineEdit*>(focus()));
    press(Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(descriptions(), QStringLiteral("Клавиатура"));
}

void KeyboardTasksTest::markATaxPaymentPaid()
{
    TaxSettings settings = await(AppDatabase::instance().getTaxSettings(2025));
    settings.regime = TaxRegime::Usn6;
    await(AppDatabase::instance().saveTaxSettings(settings));
    QVERIFY(goToSection(3));
    QTRY_VERIFY(std::ranges::any_of(
        m_window->shell()->currentPage()->findChildren<QWidget*>(QStringLiteral("paymentMenuButton")),
        [](QWidget* button) { return button->isVisible(); }));
    QVERIFY(tabToName(QStringLiteral("paymentMenuButton")));
    bool chosen = false;
    chooseFromTheNextMenu(this, 1, chosen); // "Отметить оплату"
    press(Qt::Key_Space);
    QTRY_VERIFY(chosen);
    auto* form = currentPage<FormPage>();
    QVERIFY(form);
    QVERIFY(focusIsOn(QStringLiteral("amountEdit")));
    type(QStringLiteral("1000"));
    press(Qt::Key_Return);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QTRY_VERIFY(m_home.rowText(QStringLiteral("SELECT count(*) FROM app_settings WHERE key = 'tax_payments' AND "
                                              "value LIKE '%1000%' AND id > ?"),
                               0) == QStringLiteral("1"));
}

void KeyboardTasksTest::importAStatement()
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("keyboard-statement.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(statementFixture(10));
    file.close();
    const int before = operationCount();
    QVERIFY(goToSection(1));
    FileDialog::setNextAnswerForTesting(path); // the system's dialog takes the keys of its own
    press(Qt::Key_I, Qt::ControlModifier);
    auto* page = currentPage<ImportPage>();
    QVERIFY(page);
    QTableView* table = nullptr;
    QTRY_VERIFY((table = page->findChild<QTableView*>()) && table->isVisible() && table->model()->rowCount() > 0);
    QTRY_VERIFY(inSight(focus()));
    // Space unticks the current row; Ctrl+Enter imports the ticked ones.
    QVERIFY(tabTo([table](QWidget* widget) { return widget == table; }));
    press(Qt::Key_Space);
    press(Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QTRY_VERIFY(operationCount() > before);
    QVERIFY(notice().startsWith(QStringLiteral("Импортировано: ")));
}

void KeyboardTasksTest::backUpAndRestore()
{
    QVERIFY(goToSection(5));
    QVERIFY(tabToText(QStringLiteral("Резервные копии")));
    press(Qt::Key_Return);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 1);
    QVERIFY(tabToName(QStringLiteral("createBackupButton")));
    press(Qt::Key_Space);
    QTRY_VERIFY(m_window->pageStack()->currentWidget()->findChild<RowCard*>(QStringLiteral("backupRow")));
    dismissNotices();
    const int before = operationCount();
    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                   "VALUES ('INCOME', 10, '2025-03-01', 1, 1)");
    QVERIFY(tabToName(QStringLiteral("restoreButton")));
    press(Qt::Key_Space);
    QVERIFY(confirmByKeys(QStringLiteral("Восстановить")));
    QTRY_VERIFY(notice().startsWith(QStringLiteral("Бэкап восстановлен.")));
    QCOMPARE(operationCount(), before);
}

void KeyboardTasksTest::setThePin()
{
    QVERIFY(goToSection(5));
    QVERIFY(!m_window->shell()->currentPage()->findChild<QWidget*>(QStringLiteral("lockNowTile"))->isVisible());
    QVERIFY(tabToText(QStringLiteral("Защита паролем")));
    press(Qt::Key_Return);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 1);
    QVERIFY(tabToName(QStringLiteral("newPinEdit")));
    type(QStringLiteral("2468"));
    QVERIFY(tabToName(QStringLiteral("repeatPinEdit")));
    type(QStringLiteral("2468"));
    press(Qt::Key_Return);
    QCOMPARE(notice(), QStringLiteral("PIN включён"));
    QCOMPARE(await(LocalSettings::getString(SettingKeys::pinHash)).value_or(QString()),
             hashPin(QStringLiteral("2468")));
    // Ctrl+L locks at once; the PIN typed and Enter opens again.
    press(Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(m_window->pinGate()->isLocked());
    QTRY_VERIFY(inSight(focus()));
    type(QStringLiteral("2468"));
    press(Qt::Key_Return);
    QTRY_VERIFY(!m_window->pinGate()->isLocked());
    // Back on "Ещё", which now offers "Заблокировать".
    dismissNotices();
    QTRY_VERIFY(inSight(focus()));
    press(Qt::Key_Escape);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QVERIFY(tabToText(QStringLiteral("Заблокировать")));
    press(Qt::Key_Return);
    QTRY_VERIFY(m_window->pinGate()->isLocked());
}

BREVINK_TEST_MAIN(KeyboardTasksTest, QApplication)
#include "tst_keyboard_tasks.moc"
