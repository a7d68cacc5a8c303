#include "BrevinkApp.h"

#include "AppShell.h"
#include "PinGate.h"
#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "theme/Theme.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"
#include "widgets/WheelGuard.h"

#ifdef Q_OS_WIN
#include "platform/win/WindowsPlatform.h"
#endif

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
bool readSystemPrefersDark()
{
#ifdef Q_OS_WIN
    return WindowsPlatform::appsUseDarkTheme();
#else
    // The application's own palette hides the platform's: set it aside for the reading.
    const QPalette own = QApplication::palette();
    const bool ownSet = QCoreApplication::testAttribute(Qt::AA_SetPalette);
    if (ownSet)
        QApplication::setPalette(QPalette());
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    if (ownSet)
        QApplication::setPalette(own);
    return dark;
#endif
}
// The window's place, a preference of this machine (its screens), never in the database.
const QString placementKey = QStringLiteral("window_geometry");
// The narrow layout still fits; below this no page reads well.
constexpr QSize preferredMinimum(600, 500);
} // namespace

BrevinkApp::BrevinkApp(QWidget* parent) : QWidget(parent), m_systemPrefersDark(readSystemPrefersDark())
{
    setObjectName(QStringLiteral("brevinkApp"));
    setWindowTitle(QStringLiteral("Brevink"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevink.png")));
    setMinimumSize(preferredMinimum);
    resize(1280, 800);
    Theme::apply(m_systemPrefersDark ? Theme::dark() : Theme::light()); // the system's until the setting is read
    qApp->installEventFilter(new WheelGuard(this));

    // The first requests: what a killed run left is cleared, then the day's automatic copy is made
    // before anything else touches the file.
    deliver(this, AppDatabase::instance().removeLeftovers(), [] {});
    deliver(
        this, AppDatabase::instance().runAutomaticBackup(), [](const std::optional<QString>&) {},
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось создать автоматический бэкап: "), failure);
        });

    m_stack = new PageStack(this);
    m_shell = new AppShell([this](ThemeMode mode) { _setThemeMode(mode); }, m_stack);
    m_stack->addWidget(m_shell);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_gate = new PinGate(m_stack, this);
    layout->addWidget(m_gate);

    _loadTheme();
}

BrevinkApp::~BrevinkApp() = default;

void BrevinkApp::restorePlacement()
{
    // Qt puts a saved geometry back onto a screen that still exists, inside its free area.
    const QByteArray saved = QByteArray::fromBase64(LocalSettings::preference(placementKey).toLatin1());
    if (!saved.isEmpty() && restoreGeometry(saved))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // A small screen with large scaling (1366 × 768 at 150 % leaves under 500 px) gets a window
    // that still fits, title bar included; the pages scroll.
    setMinimumSize(preferredMinimum.boundedTo(free.size()));
    const QSize size = QSize(1280, 800).boundedTo(free.size() * 0.9).expandedTo(minimumSize());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, free));
}

void BrevinkApp::closeEvent(QCloseEvent* event)
{
    LocalSettings::setPreference(placementKey, QString::fromLatin1(saveGeometry().toBase64()));
    QWidget::closeEvent(event);
}

void BrevinkApp::_loadTheme()
{
    deliver(this, LocalSettings::getString(SettingKeys::themeMode),
            [this](const std::optional<QString>& stored) { _applyThemeMode(themeModeFromStorage(stored)); });
}

void BrevinkApp::_setThemeMode(ThemeMode mode)
{
    deliver(this, LocalSettings::setString(SettingKeys::themeMode, toStorage(mode)),
            [this, mode] { _applyThemeMode(mode); });
}

void BrevinkApp::_applyThemeMode(ThemeMode mode)
{
    m_themeMode = mode;
    const bool dark = mode == ThemeMode::Dark || (mode == ThemeMode::System && m_systemPrefersDark);
    if (dark != Theme::current().isDark) {
        if (isVisible())
            _fadeFromSnapshot();
        Theme::apply(dark ? Theme::dark() : Theme::light());
    }
    _applyTitleBar();
    Q_EMIT themeApplied(mode);
}

void BrevinkApp::_setSystemPrefersDark(bool dark)
{
    if (dark == m_systemPrefersDark)
        return;
    m_systemPrefersDark = dark;
    _applyThemeMode(m_themeMode);
}

void BrevinkApp::_applyTitleBar()
{
#ifdef Q_OS_WIN
    WindowsPlatform::setDarkTitleBar(reinterpret_cast<void*>(winId()), Theme::current().isDark);
#endif
}

bool BrevinkApp::event(QEvent* event)
{
    // The platform's theme changed (elsewhere than on Windows, which says so in a message).
#ifndef Q_OS_WIN
    if (event->type() == QEvent::ThemeChange)
        _setSystemPrefersDark(readSystemPrefersDark());
#endif
    return QWidget::event(event);
}

#ifdef Q_OS_WIN
bool BrevinkApp::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (WindowsPlatform::isColorSchemeChange(message))
        _setSystemPrefersDark(WindowsPlatform::appsUseDarkTheme());
    return QWidget::nativeEvent(eventType, message, result);
}
#endif

void BrevinkApp::_fadeFromSnapshot()
{
    // The old look is laid over the window as a picture and faded out over the new one.
    auto* snapshot = new QLabel(this);
    snapshot->setPixmap(grab());
    snapshot->setGeometry(rect());
    snapshot->show();
    snapshot->raise();
    auto* opacity = new QGraphicsOpacityEffect(snapshot);
    snapshot->setGraphicsEffect(opacity);
    auto* fade = new QPropertyAnimation(opacity, "opacity", snapshot);
    fade->setDuration(themeAnimationMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, snapshot, &QObject::deleteLater);
    fade->start();
}

void BrevinkApp::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
