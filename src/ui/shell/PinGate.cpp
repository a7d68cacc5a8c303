#include "PinGate.h"

#include "async/AppLog.h"
#include "async/Deliver.h"
#include "async/JoinFutures.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "security/PinHash.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/GlyphLabel.h"
#include "widgets/NoticeHost.h"
#include "widgets/Spinner.h"
#include "widgets/TextField.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <utility>

namespace {
constexpr int lockWidth = 360;

// `content` centred in a page of its own.
QWidget* centred(QWidget* content)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    return page;
}
} // namespace

PinGate::PinGate(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("pinGate"));
    m_pages = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    m_progress = centred(new Spinner);
    m_lockScreen = _lockScreen();
    m_pages->addWidget(m_progress);
    m_pages->addWidget(m_lockScreen);
    m_pages->addWidget(child);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &PinGate::_onApplicationState);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (!isLocked())
            _lock();
    });
    if (parent)
        parent->window()->installEventFilter(this); // its minimising
    // Ctrl+L locks at once, when there is a PIN to open it with.
    auto* lockNow = new QShortcut(lockKeys, child);
    connect(lockNow, &QShortcut::activated, this, &PinGate::lockNow);
    _readHash();
    _showState();
}

PinGate* PinGate::of(QWidget* widget)
{
    return widget->window()->findChild<PinGate*>();
}

void PinGate::setPinHash(const QString& hash)
{
    m_hash = hash;
    m_unlocked = true;
    _showState();
}

void PinGate::setLockMode(PinLockMode mode)
{
    m_mode = mode;
    // Input anywhere in the application counts as activity, not only in this window's widgets.
    qApp->removeEventFilter(this);
    m_idle.stop();
    if (mode == PinLockMode::Idle) {
        qApp->installEventFilter(this);
        m_idle.start(idleLockMs);
    }
}

bool PinGate::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        if (m_mode == PinLockMode::Idle && !isLocked())
            m_idle.start(idleLockMs);
        break;
    case QEvent::WindowStateChange:
        // Only the step into the minimised state: the window system may repeat the state.
        if (m_mode == PinLockMode::Minimize && watched == window() && window()->isMinimized() &&
            !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
            _lock();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

PinGate::~PinGate() = default;

void PinGate::_readHash()
{
    const QFuture<std::optional<QString>> mode = LocalSettings::getString(SettingKeys::pinLockMode);
    deliver(
        this, joinFutures(LocalSettings::getString(SettingKeys::pinHash), mode),
        [this](const std::tuple<std::optional<QString>, std::optional<QString>>& stored) {
            m_hash = std::get<0>(stored).value_or(QString());
            setLockMode(pinLockModeFromStorage(std::get<1>(stored)));
            _showState();
        },
        [this](const QString& failure) {
            // Neither store answers: the preference store holds every PIN set on this account,
            // so none was, and the database is damaged. The content opens, so the user can
            // reach the backups and restore one; the PIN does not encrypt the file anyway.
            qCWarning(appLog).noquote() << "Reading the PIN hash failed:" << failure;
            m_hash = QString();
            _showState();
        });
}

QWidget* PinGate::_lockScreen()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("lockScreen"));
    box->setFixedWidth(lockWidth);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(16);
    layout->addWidget(new GlyphLabel(Icons::lock, 64, GlyphLabel::Tone::Primary, box), 0, Qt::AlignHCenter);
    auto* heading = new QLabel(QStringLiteral("Введите PIN"), box);
    heading->setProperty("textRole", QStringLiteral("pageTitle"));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* field = new TextField(QStringLiteral("pin"), QStringLiteral("PIN"), box);
    m_field = field;
    m_pin = field->edit();
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setMaxLength(6);
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    connect(field, &TextField::submitted, this, &PinGate::_unlock);
    layout->addWidget(field);
    QPushButton* open = Buttons::filled(QStringLiteral("Открыть"), Icons::lockOpen, box);
    open->setObjectName(QStringLiteral("unlockButton"));
    connect(open, &QPushButton::clicked, this, &PinGate::_unlock);
    layout->addWidget(open);
    return centred(box);
}

void PinGate::lockNow()
{
    if (hasPin() && !isLocked())
        _lock();
}

bool PinGate::isLocked() const
{
    return m_pages->currentWidget() != m_child;
}

QString PinGate::error() const
{
    return m_field->error();
}

void PinGate::_unlock()
{
    if (!m_hash)
        return;
    // Compared exactly as typed: a PIN with a space before it is another PIN.
    if (hashPin(m_pin->text()) != *m_hash) {
        m_field->setError(QStringLiteral("Неверный PIN"));
        m_pin->clear(); // the next attempt is typed afresh, not after the wrong digits
        return;
    }
    m_unlocked = true;
    m_field->setError(QString());
    m_pin->clear();
    if (m_mode == PinLockMode::Idle)
        m_idle.start(idleLockMs);
    _showState();
    _showWindowsInFront();
}

void PinGate::_lock()
{
    m_unlocked = false;
    m_pin->clear();
    if (m_hash && !m_hash->isEmpty())
        _hideWindowsInFront();
    _showState();
}

void PinGate::_showState()
{
    if (!m_hash) {
        m_pages->setCurrentWidget(m_progress);
        return;
    }
    if (m_hash->isEmpty() || m_unlocked) {
        m_pages->setCurrentWidget(m_child);
        return;
    }
    m_pages->setCurrentWidget(m_lockScreen);
    m_pin->setFocus();
}

void PinGate::_onApplicationState(Qt::ApplicationState state)
{
    if (m_mode != PinLockMode::LeaveWindow || (state != Qt::ApplicationInactive && state != Qt::ApplicationSuspended))
        return;
    // A file dialog may be the platform's own window, outside the application: choosing a file
    // there is not leaving it. Any other dialog or pop-up of the application is locked away.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<QFileDialog*>(w); }))
        return;
    _lock();
}

void PinGate::_hideWindowsInFront()
{
    // Menus and drop-downs close; dialogs (a question, a date, an editor's choice) wait hidden
    // behind the lock screen with what was typed in them, and come back when it opens.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window() && w->isVisible() && qobject_cast<QDialog*>(w)) {
            m_hiddenWindows << w;
            w->hide();
        }
    }
    if (QWidget* notices = window()->findChild<NoticeHost*>(QString(), Qt::FindDirectChildrenOnly)) {
        m_hiddenNotices = notices->isVisible();
        notices->hide();
    }
}

void PinGate::_showWindowsInFront()
{
    for (const QPointer<QWidget>& w : std::exchange(m_hiddenWindows, {})) {
        if (w) {
            w->show();
            w->raise();
            w->activateWindow();
        }
    }
    if (QWidget* notices = window()->findChild<NoticeHost*>(QString(), Qt::FindDirectChildrenOnly);
        notices && std::exchange(m_hiddenNotices, false))
        notices->show();
}
