#pragma once

#include <QString>
#include <optional>

enum class ThemeMode
{
    System,
    Light,
    Dark
};

// Exactly "light" or "dark"; anything else (missing, empty, other case) follows the system.
ThemeMode themeModeFromStorage(const std::optional<QString>& text);
QString toStorage(ThemeMode mode);
