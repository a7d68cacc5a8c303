#include "AppWindow.h"
#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/LocalSettings.h"
#include "pages/projects/ProjectFormPage.h"
#include "pages/settings/ShortcutsPage.h"
#include "shell/AppShell.h"
#include "shell/BrevinkApp.h"
#include "shell/NavigationBar.h"
#include "shell/NavigationButton.h"
#include "shell/NavigationRail.h"
#include "shell/QtTranslations.h"
#include "theme/Theme.h"
#include "widgets/AppPage.h"
#include "widgets/ClampedLabel.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"
#include "widgets/SettingsTile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>
#include <memory>

#ifdef Q_OS_WIN
#include "platform/win/WindowsPlatform.h"

#include <windows.h>
#endif

class ShellTest : public QObject
{
    Q_OBJECT

public:
    explicit ShellTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    std::unique_ptr<BrevinkApp> m_window;

    BrevinkApp* openWindow(int width, int height = 800)
    {
        m_window = openAppWindow({width, height});
        return m_window.get();
    }

    static QString pageTitle(AppShell* shell) { return qobject_cast<AppPage*>(shell->currentPage())->title(); }

private Q_SLOTS:
    void init() { TestHome::reset(); }
    void cleanup() { m_window.reset(); }
    void qtOwnTextsAreRussian();

    void navigationFollowsWidth_data();
    void navigationFollowsWidth();
    void clickingADestinationShowsItsPage();
    void selectedSectionSurvivesResize();
    void sectionsFitANarrowWindow();
    void sectionPageIsRecreatedOnReselection();
    void leavingALoadingSectionIsHarmless();
    void unusableDatabaseKeepsTheWindowRunning();
    void storedThemeMode_data();
    void storedThemeMode();
    void settingTheThemeWritesBothStoresThenApplies();
    void systemModeFollowsTheSystem();
    void windowHasTheApplicationIcon();
    void windowFitsTheScreenAndKeepsItsPlace();
    void noticesAcrossSections();
    void sectionKeysFromAPageOver();
    void keysAreNamed();
};

void ShellTest::navigationFollowsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("rail");
    QTest::addColumn<bool>("extended");

    QTest::newRow("899") << 899 << false << false;
    QTest::newRow("900") << 900 << true << false;
    QTest::newRow("1179") << 1179 << true << false;
    QTest::newRow("1180") << 1180 << true << true;
}

void ShellTest::navigationFollowsWidth()
{
    QFETCH(int, width);
    QFETCH(bool, rail);
    QFETCH(bool, extended);
    AppShell* shell = openWindow(width)->shell();
    QCOMPARE(shell->width(), width);
    QCOMPARE(shell->rail()->isVisible(), rail);
    QCOMPARE(shell->bottomBar()->isVisible(), !rail);
    if (rail) {
        QCOMPARE(shell->rail()->isExtended(), extended);
        const auto* first = shell->rail()->findChild<NavigationButton*>(QStringLiteral("destination0"));
        QCOMPARE(first->mode(), extended ? NavigationButton::Mode::ExtendedRail : NavigationButton::Mode::Rail);
        QVERIFY(shell->rail()->findChild<QWidget*>(QStringLiteral("walletBadge"))->isVisible());
    }
}

void ShellTest::clickingADestinationShowsItsPage()
{
    AppShell* shell = openWindow(1280)->shell();
    QCOMPARE(shell->selectedIndex(), 0);
    QCOMPARE(pageTitle(shell), QStringLiteral("Главная"));
    auto* taxes = shell->rail()->findChild<NavigationButton*>(QStringLiteral("destination3"));
    QTest::mouseClick(taxes, Qt::LeftButton);
    QCOMPARE(shell->selectedIndex(), 3);
    QCOMPARE(pageTitle(shell), QStringLiteral("Налоги"));
    QVERIFY(taxes->isChecked());

    QTest::keyClick(m_window.get(), Qt::Key_6, Qt::ControlModifier);
    QCOMPARE(pageTitle(shell), QStringLiteral("Ещё")); // the page is titled as its destination
}

// At 600 px every section's content is as wide as its page, not wider: nothing is cut at the
// right edge (the taxes page of a sole trader has the most in its header and cards).
void ShellTest::sectionsFitANarrowWindow()
{
    // A sole trader's year with an advance paid in part: its rest is overdue in the next payment's
    // card, with the note on пени.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 18), QTime(12, 0)));
    AppDatabase& db = AppDatabase::instance();
    TaxSettings usn = await(db.getTaxSettings(2026));
    usn.regime = TaxRegime::Usn6;
    await(db.saveTaxSettings(usn));
    NewOperationData income;
    income.amount = 3000000;
    income.date = QDate(2026, 2, 10);
    income.projectId = await(db.getProjects()).first().id;
    income.categoryId = await(db.getCategories(OperationKind::Income)).first().id;
    income.currencyCode = QStringLiteral("RUB");
    income.description = QStringLiteral("Разработка сайта по договору 14");
    await(db.addOperation(income));
    await(
        db.markTaxPayment({2026, QStringLiteral("usn_advance"), QStringLiteral("2026-Q1"), QDate(2026, 4, 27), 90000}));
    AppShell* shell = openWindow(600)->shell();
    for (int section = 0; section < 6; ++section) {
        shell->select(section);
        QWidget* page = shell->currentPage();
        QTest::qWait(200); // the section's figures arrive and lay out
        // Every control shows whole within the window (a page wider than the window has its right
        // edge cut off, scroll bars or not).
        const int right = shell->window()->width();
        for (QWidget* child : page->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(page) || child->inherits("QScrollBar"))
                continue;
            const int childRight = child->mapTo(shell->window(), QPoint(child->width(), 0)).x();
            QVERIFY2(childRight <= right,
                     qPrintable(QStringLiteral("%1: %2 «%3» ends at %4 px of %5")
                                    .arg(pageTitle(shell), child->metaObject()->className(), child->objectName())
                                    .arg(childRight)
                                    .arg(right)));
        }
    }
}

void ShellTest::selectedSectionSurvivesResize()
{
    AppShell* shell = openWindow(600)->shell();
    QTest::mouseClick(shell->bottomBar()->findChild<NavigationButton*>(QStringLiteral("destination4")), Qt::LeftButton);
    QWidget* page = shell->currentPage();

    m_window->resize(1280, 800);
    QTRY_VERIFY(shell->rail()->isVisible());
    QCOMPARE(shell->selectedIndex(), 4);
    QCOMPARE(shell->currentPage(), page); // a resize does not recreate the page
    QVERIFY(shell->rail()->findChild<NavigationButton*>(QStringLiteral("destination4"))->isChecked());

    m_window->resize(700, 800);
    QTRY_VERIFY(shell->bottomBar()->isVisible());
    QVERIFY(shell->bottomBar()->findChild<NavigationButton*>(QStringLiteral("destination4"))->isChecked());
}

void ShellTest::sectionPageIsRecreatedOnReselection()
{
    AppShell* shell = openWindow(1280)->shell();
    shell->select(1);
    QPointer<QWidget> first = shell->currentPage();
    shell->select(1); // the same section again keeps its page
    QCOMPARE(shell->currentPage(), first.data());
    shell->select(2);
    QVERIFY(first.isNull()); // only the selected section's page exists
    shell->select(1);
    QVERIFY(shell->currentPage() != nullptr);
    QCOMPARE(pageTitle(shell), QStringLiteral("Операции"));
    QCOMPARE(shell->findChildren<AppPage*>().size(), 1);
}

void ShellTest::leavingALoadingSectionIsHarmless()
{
    // Sections that start loads are left before their results arrive; the results must find
    // no page to touch.
    AppShell* shell = openWindow(1280)->shell();
    for (int round = 0; round < 20; ++round) {
        shell->select(3);
        shell->select(4);
        shell->select(5);
    }
    shell->select(3);
    QTest::qWait(300);
    QCOMPARE(shell->findChildren<AppPage*>().size(), 1);
    QCOMPARE(pageTitle(shell), QStringLiteral("Налоги"));
}

void ShellTest::unusableDatabaseKeepsTheWindowRunning()
{
    QDir().mkpath(m_home.documentsPath());
    QFile bad(m_home.databasePath());
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();

    m_window = std::make_unique<BrevinkApp>();
    m_window->resize(1280, 800);
    m_window->show();
    AppShell* shell = m_window->shell();
    shell->select(4);
    // The failure is told apart from "still loading": the error card with the engine's text.
    QTRY_VERIFY(shell->currentPage()->findChild<QWidget*>(QStringLiteral("errorCard")));
    QVERIFY(!shell->currentPage()->findChild<QWidget*>(QStringLiteral("loadingCard")));
    QVERIFY(shell->currentPage()
                ->findChild<ClampedLabel*>(QStringLiteral("errorMessage"))
                ->text()
                .contains(QStringLiteral("file is not a database")));
    QCOMPARE(QFileInfo(m_home.databasePath()).size(), 4096);

    // Once a usable file is in place, the retry opens it.
    QVERIFY(QFile::remove(m_home.databasePath()));
    QTest::mouseClick(shell->currentPage()->findChild<QPushButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
    QTRY_VERIFY(shell->currentPage()->findChild<QWidget*>(QStringLiteral("currencyCard_RUB")));
}

void ShellTest::storedThemeMode_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<ThemeMode>("mode");

    QTest::newRow("light") << std::optional<QString>(QStringLiteral("light")) << ThemeMode::Light;
    QTest::newRow("dark") << std::optional<QString>(QStringLiteral("dark")) << ThemeMode::Dark;
    QTest::newRow("Dark") << std::optional<QString>(QStringLiteral("Dark")) << ThemeMode::System;
    QTest::newRow("unknown") << std::optional<QString>(QStringLiteral("blue")) << ThemeMode::System;
    QTest::newRow("empty") << std::optional<QString>(QString()) << ThemeMode::System;
    QTest::newRow("missing") << std::optional<QString>() << ThemeMode::System;
}

void ShellTest::storedThemeMode()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(ThemeMode, mode);
    if (stored)
        await(AppDatabase::instance().setSetting(QStringLiteral("theme_mode"), *stored));
    m_window = std::make_unique<BrevinkApp>();
    QSignalSpy applied(m_window.get(), &BrevinkApp::themeApplied);
    QVERIFY(applied.wait(5000));
    QCOMPARE(m_window->themeMode(), mode);
    QCOMPARE(Theme::current().isDark, mode == ThemeMode::Dark);
}

void ShellTest::settingTheThemeWritesBothStoresThenApplies()
{
    m_window = std::make_unique<BrevinkApp>();
    QSignalSpy applied(m_window.get(), &BrevinkApp::themeApplied);
    m_window->show();
    QVERIFY(applied.wait(5000)); // the stored mode has been read
    m_window->_setThemeMode(ThemeMode::Dark);
    QVERIFY(!Theme::current().isDark); // not before the write has completed
    QVERIFY(applied.wait(5000));
    QVERIFY(Theme::current().isDark);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x0F, 0x12, 0x16));
    QCOMPARE(await(AppDatabase::instance().getSetting(QStringLiteral("theme_mode"))),
             std::optional<QString>(QStringLiteral("dark")));
    QCOMPARE(await(LocalSettings::getString(QStringLiteral("theme_mode"))),
             std::optional<QString>(QStringLiteral("dark")));

    m_window->_setThemeMode(ThemeMode::Light);
    QVERIFY(applied.wait(5000));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xF4, 0xF6, 0xF9));
}

void ShellTest::systemModeFollowsTheSystem()
{
    m_window = std::make_unique<BrevinkApp>();
    QSignalSpy applied(m_window.get(), &BrevinkApp::themeApplied);
    m_window->show();
    QVERIFY(applied.wait(5000));
    QCOMPARE(m_window->themeMode(), ThemeMode::System);
    QVERIFY(!Theme::current().isDark); // the offscreen platform is light

    m_window->_setSystemPrefersDark(true);
    QVERIFY(Theme::current().isDark);
#ifdef Q_OS_WIN
    // Windows says so in a message, and the mode is the user's registry value (read here, then
    // put back as it was: the test runs on somebody's Windows).
    MSG message{};
    message.message = WM_SETTINGCHANGE;
    message.lParam = reinterpret_cast<LPARAM>(L"ImmersiveColorSet");
    QVERIFY(WindowsPlatform::isColorSchemeChange(&message));
    const wchar_t* const personalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    HKEY key = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, personalize, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                             &key, nullptr),
             ERROR_SUCCESS);
    DWORD before = 1;
    DWORD size = sizeof before;
    const bool had = RegQueryValueExW(key, L"AppsUseLightTheme", nullptr, nullptr, reinterpret_cast<BYTE*>(&before),
                                      &size) == ERROR_SUCCESS;
    const auto setLight = [key](DWORD light) {
        RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&light), sizeof light);
    };
    setLight(0);
    const bool darkRead = WindowsPlatform::appsUseDarkTheme();
    setLight(1);
    const bool lightRead = !WindowsPlatform::appsUseDarkTheme();
    if (had)
        setLight(before);
    else
        RegDeleteValueW(key, L"AppsUseLightTheme");
    RegCloseKey(key);
    QVERIFY(darkRead);
    QVERIFY(lightRead);
    m_window->_setSystemPrefersDark(false); // what the message's handler does with the value read
#else
    // A platform theme change reads the platform afresh, not the application's own dark palette.
    QEvent themeChange(QEvent::ThemeChange);
    QApplication::sendEvent(m_window.get(), &themeChange);
#endif
    QVERIFY(!Theme::current().isDark);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xF4, 0xF6, 0xF9)); // ours again

    // An explicit mode ignores the system.
    m_window->_setThemeMode(ThemeMode::Light);
    QVERIFY(applied.wait(5000));
    m_window->_setSystemPrefersDark(true);
    QVERIFY(!Theme::current().isDark);
}

void ShellTest::windowHasTheApplicationIcon()
{
    m_window = std::make_unique<BrevinkApp>();
    QVERIFY(!m_window->windowIcon().isNull());
    QCOMPARE(m_window->windowIcon().pixmap(64).deviceIndependentSize().toSize(), QSize(64, 64));
    // The executable's icon (Windows resource) holds the sizes Explorer asks for.
    QImageReader ico(QStringLiteral(BREVINK_APP_ICO));
    QCOMPARE(ico.imageCount(), 7);
    QCOMPARE(ico.read().size(), QSize(16, 16));
}

void ShellTest::noticesAcrossSections()
{
    BrevinkApp* window = openWindow(1280);
    AppShell* shell = window->shell();
    NoticeHost* host = NoticeHost::of(window);
    const auto shown = [host] { return host->currentNotice() ? host->currentNotice()->text() : QString(); };

    // A notice that only reports stays with its section.
    showNotice(shell->currentPage(), QStringLiteral("Операция сохранена"));
    shell->select(1);
    QCOMPARE(shown(), QString());

    // An undo goes with the page whose action it is.
    showNoticeWithAction(shell->currentPage(), QStringLiteral("Операция удалена"), QStringLiteral("Отменить"), [] {});
    QCOMPARE(shown(), QStringLiteral("Операция удалена"));
    shell->select(2);
    QTRY_COMPARE(shown(), QString());

    // One whose action outlives the section stays until its time runs out, longer than a report.
    showNoticeWithAction(window, QStringLiteral("Примеры удалены"), QStringLiteral("Отменить"), [] {});
    shell->select(3);
    QTest::qWait(NoticeHost::shortNoticeMs + 500);
    QCOMPARE(shown(), QStringLiteral("Примеры удалены"));
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QString(), NoticeHost::actionNoticeMs - NoticeHost::shortNoticeMs + 1000);

    showSavedFileNotice(shell->currentPage(), QStringLiteral("Бэкап создан"),
                        QDir::home().filePath(QStringLiteral("brevink.db")));
    shell->select(4);
    QVERIFY(shown().startsWith(QStringLiteral("Бэкап создан: ")));
}

// Ctrl+1 … Ctrl+6 did nothing while a page was open over the shell (the shell, hidden, held them).
void ShellTest::sectionKeysFromAPageOver()
{
    BrevinkApp* window = openWindow(1280);
    QApplication::setActiveWindow(window);
    AppShell* shell = window->shell();
    auto* form = new ProjectFormPage(std::nullopt);
    PageStack::open(shell->currentPage(), form);
    QLineEdit* name = form->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Draft"));
    // The form with a typed name asks first, as Esc does; the answer here discards the changes.
    ConfirmDialog::setNextAnswerForTesting(true);
    QTest::keyClick(name, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(window->pageStack()->openPageCount(), 0);
    QCOMPARE(shell->selectedIndex(), 2);
    QTest::qWait(50);
    QCOMPARE(await(AppDatabase::instance().getAllProjects()).size(), 1); // nothing saved
    QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(shell->selectedIndex(), 0);
}

void ShellTest::keysAreNamed()
{
    BrevinkApp* window = openWindow(600); // the bottom bar
    auto* destination = window->findChild<QWidget*>(QStringLiteral("destination3"));
    QCOMPARE(destination->toolTip(), QStringLiteral("Налоги (Ctrl+4)"));
    window->shell()->select(1);
    QWidget* operations = window->shell()->currentPage();
    QCOMPARE(operations->findChild<QToolButton*>(QStringLiteral("importButton"))->toolTip(),
             QStringLiteral("Импорт выписки (Ctrl+I)"));
    QCOMPARE(operations->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->toolTip(),
             QStringLiteral("Поиск (Ctrl+F)"));
    // "Ещё" lists every key on a page of its own.
    window->shell()->select(5);
    SettingsTile* shortcuts = nullptr;
    for (SettingsTile* tile : window->shell()->currentPage()->findChildren<SettingsTile*>()) {
        for (QLabel* label : tile->findChildren<QLabel*>())
            shortcuts = label->text() == QStringLiteral("Горячие клавиши") ? tile : shortcuts;
    }
    QVERIFY(shortcuts);
    QTest::mouseClick(shortcuts, Qt::LeftButton);
    auto* page = qobject_cast<ShortcutsPage*>(window->pageStack()->currentWidget());
    QVERIFY(page);
    QStringList keys;
    for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("shortcutKeys")))
        keys << label->text();
    QVERIFY2(keys.contains(QStringLiteral("Ctrl+N")) && keys.contains(QStringLiteral("Esc")),
             qPrintable(keys.join(',')));
}

// Qt's own texts, the text fields' context menu first among them, are Russian.
void ShellTest::qtOwnTextsAreRussian()
{
    QVERIFY(QtTranslations::install(*qApp));
    QLineEdit edit(QStringLiteral("текст"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    for (const char* expected : {"Копировать", "Вставить", "Выделить всё"})
        QVERIFY2(entries.contains(QString::fromUtf8(expected)), qPrintable(entries.join(QStringLiteral(" | "))));
}

void ShellTest::windowFitsTheScreenAndKeepsItsPlace()
{
    // The first start: at most 90 % of the screen's free area (the offscreen screen is smaller
    // than 1280 × 800), centred.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    auto window = std::make_unique<BrevinkApp>();
    window->restorePlacement();
    QVERIFY(free.contains(window->geometry()));
    QVERIFY(window->width() <= free.width() * 0.9 + 1 || window->width() == window->minimumWidth());
    QCOMPARE(window->geometry().center(), free.center());

    // Where the user left it is where the next run opens.
    window->show();
    window->setGeometry(free.left() + 10, free.top() + 20, 640, 520);
    const QRect left = window->geometry();
    window->close();
    window = std::make_unique<BrevinkApp>();
    window->restorePlacement();
    QCOMPARE(window->geometry().size(), left.size());
    QCOMPARE(window->geometry().topLeft(), left.topLeft());
}

BREVINK_TEST_MAIN(ShellTest, QApplication)
#include "tst_shell.moc"
