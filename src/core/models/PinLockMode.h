#pragma once

#include <QString>
#include <optional>

// When a window protected by a PIN locks itself.
enum class PinLockMode
{
    LeaveWindow, // the application leaves the foreground
    Minimize,    // the window is minimised
    Idle         // five minutes pass without keys or the mouse
};

// "minimize" or "idle"; anything else (missing, empty, other case) locks on leaving the window.
PinLockMode pinLockModeFromStorage(const std::optional<QString>& text);
QString toStorage(PinLockMode mode);
