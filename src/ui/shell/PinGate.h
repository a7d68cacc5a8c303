#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;
class QStackedWidget;
class TextField;

// Stands between the window and its content: a progress indicator while the stored PIN hash is
// read (once per run), then the content, or, when a PIN is set, the lock screen until the right
// PIN is entered. The lock comes back whenever the application leaves the foreground (a file
// dialog of the platform's own excepted). While it is shown the content is hidden, so neither its
// shortcuts nor the focus reach it; the application's dialogs wait hidden with their input, menus
// close and notices are hidden until it opens.
class PinGate final : public QWidget
{
    Q_OBJECT

public:
    explicit PinGate(QWidget* child, QWidget* parent = nullptr);
    ~PinGate() override;

    bool isLocked() const;
    bool isReading() const { return !m_hash; }
    QLineEdit* pinEdit() const { return m_pin; }
    QString error() const;
    void _unlock();
    // The application became inactive, paused or detached.
    void _lock();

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
    QList<QPointer<QWidget>> m_hiddenWindows; // dialogs hidden behind the lock screen
    bool m_hiddenNotices = false;
};
