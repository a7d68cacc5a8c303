#pragma once

#include "models/PinLockMode.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

class QLineEdit;
class QStackedWidget;
class TextField;

// Stands between the window and its content: a progress indicator while the stored PIN hash and
// lock mode are read, then the content, or, when a PIN is set, the lock screen until the right
// PIN is entered. The lock comes back as the mode says: whenever the application leaves the
// foreground (a file dialog of the platform's own excepted), when the window is minimised, or
// after five minutes without keys or the mouse. While it is shown the content is hidden, so
// neither its shortcuts nor the focus reach it; the application's dialogs wait hidden with their
// input, menus close and notices are hidden until it opens. A PIN set, changed or removed on the
// settings page is in force at once.
class PinGate final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int idleLockMs = 5 * 60 * 1000;
    static inline const QKeySequence lockKeys{Qt::CTRL | Qt::Key_L};

    explicit PinGate(QWidget* child, QWidget* parent = nullptr);
    ~PinGate() override;

    // The gate of `widget`'s window, if it has one.
    static PinGate* of(QWidget* widget);
    // The PIN as just stored (empty: none). The user who set it is at the window, which stays open
    // until the next lock.
    void setPinHash(const QString& hash);
    void setLockMode(PinLockMode mode);
    PinLockMode lockMode() const { return m_mode; }
    QTimer* idleTimer() { return &m_idle; }

    bool isLocked() const;
    // A PIN is set, so the window can be locked.
    bool hasPin() const { return m_hash && !m_hash->isEmpty(); }
    // Ctrl+L and "Заблокировать": locks at once when a PIN is set.
    void lockNow();
    bool isReading() const { return !m_hash; }
    QLineEdit* pinEdit() const { return m_pin; }
    QString error() const;
    void _unlock();
    // The application became inactive, paused or detached.
    void _lock();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _readHash();
    QWidget* _lockScreen();
    void _showState();
    void _onApplicationState(Qt::ApplicationState state);
    void _hideWindowsInFront();
    void _showWindowsInFront();

    QWidget* m_child;
    QStackedWidget* m_pages;
    QWidget* m_progress;
    QWidget* m_lockScreen;
    QLineEdit* m_pin = nullptr;
    TextField* m_field = nullptr;
    std::optional<QString> m_hash; // as read at creation; unset while reading
    bool m_unlocked = false;
    PinLockMode m_mode = PinLockMode::LeaveWindow;
    QTimer m_idle;                            // runs while the mode is Idle; any key or mouse input starts it again
    QList<QPointer<QWidget>> m_hiddenWindows; // dialogs hidden behind the lock screen
    bool m_hiddenNotices = false;
};
