#pragma once

#include "models/ThemeMode.h"

#include <functional>

// The application's operation that stores a theme mode and then applies it to the window.
using ThemeModeSetter = std::function<void(ThemeMode)>;
