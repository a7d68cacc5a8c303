#pragma once

#include "models/ThemeMode.h"

#include <QWidget>

class AppShell;
class PageStack;
class PinGate;

// The application window: holds the theme mode and the page stack with the navigation shell at
// its bottom.
class BrevinkApp final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int themeAnimationMs = 200;

    explicit BrevinkApp(QWidget* parent = nullptr);
    ~BrevinkApp() override;

    ThemeMode themeMode() const { return m_themeMode; }
    AppShell* shell() const { return m_shell; }
    PageStack* pageStack() const { return m_stack; }
    PinGate* pinGate() const { return m_gate; }

    // Stores the mode in both settings stores, then applies it; a failed write leaves the
    // theme as it was.
    void _setThemeMode(ThemeMode mode);
    // The system's light/dark preference changed during the run: the "system" mode follows it.
    void _setSystemPrefersDark(bool dark);
    // Shows the window in front, restored if it was minimised (a second start asked for it).
    void bringToFront();

    // The size, place and maximised state of the last run, when its screen is still there; else
    // 1280 × 800 at most, within 90 % of the screen's free area, centred.
    void restorePlacement();

Q_SIGNALS:
    void themeApplied(ThemeMode mode);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    void _loadTheme();
    void _applyTitleBar();
    void _applyThemeMode(ThemeMode mode);
    void _fadeFromSnapshot();

    ThemeMode m_themeMode = ThemeMode::System;
    bool m_systemPrefersDark = false;
    PageStack* m_stack;
    PinGate* m_gate;
    AppShell* m_shell;
};
