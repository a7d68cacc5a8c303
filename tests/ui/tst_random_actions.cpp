#include "AppWindow.h"
#include "StatementFixture.h"
#include "TestMain.h"
#include "shell/AppShell.h"
#include "widgets/FileDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

// Drives the real window with random actions a user could take (switching sections, clicking
// whatever button is shown, typing into fields, keys, menus, lists, importing a statement,
// undoing) and checks after each that no operation disappeared without an action that removes
// operations, and at the end that the file is sound. The seed and the number of actions come
// from BREVINK_RANDOM_SEED and BREVINK_RANDOM_ACTIONS; a failure prints both and the last
// actions (BREVINK_RANDOM_LOG=1 prints every action as it is taken).
class RandomActionsTest : public QObject
{
    Q_OBJECT

public:
    explicit RandomActionsTest(TestHome& home) : m_home(home) {}

public Q_SLOTS:
    // Stands in for the desktop's file manager: nothing outside the test is started.
    void openUrl(const QUrl&) {}

private:
    TestHome& m_home;
    std::unique_ptr<BrevinkApp> m_window;
    QRandomGenerator m_random;
    QStringList m_log;
    QString m_statementPath;

    static quint32 setting(const char* name, quint32 fallback)
    {
        bool ok = false;
        const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
        return ok ? value : fallback;
    }

    int pick(qsizetype count) { return int(m_random.bounded(quint32(count))); }

    // Where a user's input goes now: an open menu, a dialog, else the window.
    QWidget* layer() const
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        const QList<QDialog*> dialogs = m_window->findChildren<QDialog*>();
        for (QDialog* dialog : dialogs) {
            if (dialog->isVisible())
                return dialog;
        }
        return m_window.get();
    }

    template <typename W> QList<W*> shown(QWidget* in) const
    {
        QList<W*> found;
        for (W* w : in->findChildren<W*>()) {
            if (w->isVisible() && w->isEnabled() && w->window() == in->window())
                found.append(w);
        }
        return found;
    }

    void writeStatement()
    {
        QFile file(m_statementPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(statementFixture(8));
    }

    QString act()
    {
        // Any file dialog answers with the statement (a save dialog writes over it: it is
        // written anew before every action).
        writeStatement();
        FileDialog::setNextAnswerForTesting(m_statementPath);
        if (qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return useMenu(); // an open menu takes the input, as it does a user's
        switch (pick(100) / 10) {
        case 0:
            return switchSection();
        case 1:
        case 2:
        case 3:
            return clickButton();
        case 4:
        case 5:
            return typeText();
        case 6:
            return pressKey();
        case 7:
            return useList();
        case 8:
            return useMenuOrCombo();
        default:
            return pick(2) ? importStatement() : clickButton();
        }
    }

    QString switchSection()
    {
        const int section = pick(6);
        m_window->shell()->select(section);
        return QStringLiteral("section %1").arg(section);
    }

    // A press and, when the press left the widget in place, a release: a menu opened by the
    // press may remove it (a user's release then lands on whatever is there).
    static void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {})
    {
        const QPointer<QWidget> pressed(widget);
        QTest::mousePress(widget, button, {}, at);
        if (pressed)
            QTest::mouseRelease(widget, button, {}, at);
    }

    QString clickButton()
    {
        const QList<QAbstractButton*> buttons = shown<QAbstractButton>(layer());
        if (buttons.isEmpty())
            return pressKey();
        QAbstractButton* button = buttons[pick(buttons.size())];
        QString label = QStringLiteral("click «%1» (%2)").arg(button->text(), button->objectName());
        auto* tool = qobject_cast<QToolButton*>(button);
        if (tool && tool->menu()) {
            // Its menu runs an event loop of its own until an entry is chosen: choose one there.
            // The timer goes with this call when no menu opened.
            QString chosen;
            QTimer choose;
            choose.setSingleShot(true);
            connect(&choose, &QTimer::timeout, this, [this, &chosen] { chosen = useMenu(); });
            choose.start(0);
            click(button);
            return label + QStringLiteral(", ") + chosen;
        }
        click(button);
        return label;
    }

    QString typeText()
    {
        static const QStringList texts{QStringLiteral("1500"),
                                       QStringLiteral("150 000,50"),
                                       QStringLiteral("0"),
                                       QStringLiteral("-1"),
                                       QStringLiteral("1e308"),
                                       QStringLiteral("999999999999999"),
                                       QStringLiteral("12.03.2025"),
                                       QStringLiteral("31.02.2025"),
                                       QStringLiteral("1234"),
                                       QStringLiteral("Кофе"),
                                       QStringLiteral("'; DROP TABLE operations; --"),
                                       QStringLiteral("=HYPERLINK(\"http://x\";\"Счёт\")"),
                                       QStringLiteral("🙂 эмодзи"),
                                       QString(300, QLatin1Char('x')),
                                       QString()};
        QList<QWidget*> fields;
        QWidget* in = layer();
        for (QWidget* w : shown<QWidget>(in)) {
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
                fields.append(w);
        }
        if (fields.isEmpty())
            return clickButton();
        QWidget* field = fields[pick(fields.size())];
        const QString text = texts[pick(texts.size())];
        click(field);
        if (pick(2))
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        typeInto(field, text);
        return QStringLiteral("type «%1» into %2").arg(text.left(40), field->objectName());
    }

    // As a keyboard would: QTest's own typing takes Latin-1 only.
    static void typeInto(QWidget* field, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            i += length - 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
        }
    }

    QString pressKey()
    {
        static const QList<std::pair<int, Qt::KeyboardModifiers>> keys{{Qt::Key_Escape, {}},
                                                                       {Qt::Key_Return, {}},
                                                                       {Qt::Key_Tab, {}},
                                                                       {Qt::Key_Backtab, {}},
                                                                       {Qt::Key_Delete, {}},
                                                                       {Qt::Key_Space, {}},
                                                                       {Qt::Key_Down, {}},
                                                                       {Qt::Key_Up, {}},
                                                                       {Qt::Key_Z, Qt::ControlModifier},
                                                                       {Qt::Key_N, Qt::ControlModifier},
                                                                       {Qt::Key_F, Qt::ControlModifier},
                                                                       {Qt::Key_S, Qt::ControlModifier}};
        const auto [key, modifiers] = keys[pick(keys.size())];
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : layer();
        // A key on a focused button acts as its click: named so a removal by it is recognised.
        const auto* button = qobject_cast<QAbstractButton*>(target);
        const QString label = QStringLiteral("key %1 on %2 «%3»")
                                  .arg(QKeySequence(key | modifiers).toString(), target->objectName(),
                                       button ? button->text() : QString());
        QTest::keyClick(target, Qt::Key(key), modifiers);
        return label;
    }

    QString useList()
    {
        QList<QAbstractItemView*> views = shown<QAbstractItemView>(layer());
        views.removeIf([](QAbstractItemView* v) { return !v->model() || v->model()->rowCount() == 0; });
        if (views.isEmpty())
            return clickButton();
        QAbstractItemView* view = views[pick(views.size())];
        const QModelIndex index = view->model()->index(pick(view->model()->rowCount()), 0);
        view->scrollTo(index);
        const QRect row = view->visualRect(index);
        // The middle of the row, or its right end, where a card keeps its ⋮ button.
        const bool end = pick(2);
        const QPoint at = end ? QPoint(view->viewport()->width() - 24, row.center().y()) : row.center();
        const int how = pick(3);
        if (how == 0)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        else
            click(view->viewport(), how == 1 ? Qt::LeftButton : Qt::RightButton, at);
        return QStringLiteral("%1 row %2 of %3%4")
            .arg(how == 0   ? "double-click"
                 : how == 1 ? "click"
                            : "right-click")
            .arg(index.row())
            .arg(view->objectName(), end ? QStringLiteral(" at its end") : QString());
    }

    // Chooses an entry of the open menu, or closes it; empty when no menu is open.
    QString useMenu()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return {};
        QList<QAction*> actions = menu->actions();
        actions.removeIf([](QAction* a) { return a->isSeparator() || !a->isEnabled() || !a->isVisible(); });
        if (actions.isEmpty() || pick(5) == 0) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return QStringLiteral("menu closed");
        }
        QAction* action = actions[pick(actions.size())];
        click(menu, Qt::LeftButton, menu->actionGeometry(action).center());
        return QStringLiteral("menu «%1»").arg(action->text());
    }

    QString useMenuOrCombo()
    {
        if (qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return useMenu();
        const QList<QComboBox*> combos = shown<QComboBox>(layer());
        if (combos.isEmpty())
            return clickButton();
        QComboBox* combo = combos[pick(combos.size())];
        combo->setFocus();
        QTest::keyClick(combo, pick(2) ? Qt::Key_Down : Qt::Key_Up);
        return QStringLiteral("choose in %1: «%2»").arg(combo->objectName(), combo->currentText());
    }

    QString importStatement()
    {
        m_window->shell()->select(1);
        auto* button = m_window->findChild<QAbstractButton*>(QStringLiteral("importButton"));
        if (!button || !button->isVisible() || !button->isEnabled())
            return clickButton();
        click(button);
        return QStringLiteral("import the statement");
    }

    // Whatever the action started has reached the database and come back.
    void settle()
    {
        QTest::qWait(1);
        await(AppDatabase::instance().getSetting(QStringLiteral("random_actions_probe")));
        QCoreApplication::processEvents();
        await(AppDatabase::instance().getSetting(QStringLiteral("random_actions_probe")));
    }

    QSet<qint64> operationIds() const
    {
        SQLite::Database db(m_home.databasePath().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, "SELECT id FROM operations");
        QSet<qint64> ids;
        while (query.executeStep())
            ids.insert(query.getColumn(0).getInt64());
        return ids;
    }

    // An action a user takes to remove operations: a deletion, an undone import or addition, a
    // restored backup, or confirming one of these in a dialog.
    static bool mayRemove(const QString& action)
    {
        for (const char* word : {"Удалить", "Отменить", "Восстановить", "Ctrl+Z"}) {
            if (action.contains(QString::fromUtf8(word)))
                return true;
        }
        return action.startsWith(QStringLiteral("key Return")) || action.startsWith(QStringLiteral("key Space")) ||
               action.startsWith(QStringLiteral("key Del"));
    }

    QString report(quint32 seed, int done) const
    {
        return QStringLiteral("seed %1, action %2; the last actions:\n  %3")
            .arg(seed)
            .arg(done)
            .arg(m_log.mid(std::max<qsizetype>(0, m_log.size() - 25)).join(QStringLiteral("\n  ")));
    }

private Q_SLOTS:
    void initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void randomActions()
    {
        const quint32 seed = setting("BREVINK_RANDOM_SEED", 20261217);
        const int count = int(setting("BREVINK_RANDOM_ACTIONS", 2000));
        const bool verbose = setting("BREVINK_RANDOM_LOG", 0) != 0; // every action as it is taken
        qInfo("random actions: seed %u, %d actions", seed, count);
        m_random.seed(seed);
        QDir().mkpath(m_home.documentsPath());
        m_statementPath = QDir(m_home.documentsPath()).filePath(QStringLiteral("statement.txt"));
        m_window = openAppWindow();

        QSet<qint64> seen = operationIds();
        for (int done = 1; done <= count; ++done) {
            const QString action = act();
            m_log.append(action);
            if (verbose)
                qInfo("%d: %s", done, qPrintable(action));
            settle();
            const QSet<qint64> now = operationIds();
            const QSet<qint64> lost = QSet<qint64>(seen).subtract(now);
            if (!lost.isEmpty() && !mayRemove(action))
                QFAIL(
                    qPrintable(QStringLiteral("%1 operation(s) disappeared: ").arg(lost.size()) + report(seed, done)));
            seen = now;
        }
        m_window.reset();

        SQLite::Database db(m_home.databasePath().toStdString(), SQLite::OPEN_READONLY);
        const std::string integrity = db.execAndGet("PRAGMA integrity_check").getString();
        QVERIFY2(integrity == "ok",
                 qPrintable(QString::fromStdString(integrity) + QLatin1Char(' ') + report(seed, count)));
        SQLite::Statement foreignKeys(db, "PRAGMA foreign_key_check");
        QVERIFY2(!foreignKeys.executeStep(),
                 qPrintable(QStringLiteral("a row points nowhere; ") + report(seed, count)));
        qInfo("%d actions (%lld different), %lld operations at the end", count,
              qlonglong(QSet<QString>(m_log.begin(), m_log.end()).size()), qlonglong(seen.size()));
    }
};

BREVINK_TEST_MAIN(RandomActionsTest, QApplication)
#include "tst_random_actions.moc"
