#include "BrevinkApp.h"

#include "AppShell.h"
#include "async/Deliver.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "theme/Theme.h"
#include "widgets/PageStack.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSettings>
#include <QVBoxLayout>

namespace {
bool readSystemPrefersDark()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    // Before the application's own palette is applied, the palette is the platform's.
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
#endif
}

// Read once, before any theme of the application's own has replaced the platform's palette.
bool systemPrefersDark()
{
    static const bool dark = readSystemPrefersDark();
    return dark;
}
} // namespace

BrevinkApp::BrevinkApp(QWidget* parent) : QWidget(parent), m_systemPrefersDark(systemPrefersDark())
{
    setObjectName(QStringLiteral("brevinkApp"));
    setWindowTitle(QStringLiteral("Brevink"));
    setMinimumSize(360, 480);
    resize(1280, 800);
    Theme::apply(m_systemPrefersDark ? Theme::dark() : Theme::light()); // the system's until the setting is read

    m_stack = new PageStack(this);
    m_shell = new AppShell([this](ThemeMode mode) { _setThemeMode(mode); }, m_stack);
    m_stack->addWidget(m_shell);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    _loadTheme();
}

BrevinkApp::~BrevinkApp() = default;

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
    Q_EMIT themeApplied(mode);
}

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
