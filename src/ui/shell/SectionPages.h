#pragma once

#include "ThemeModeSetter.h"

class QWidget;

// Creates the page of section `index` (0 … 5) anew.
QWidget* createSectionPage(int index, const ThemeModeSetter& setThemeMode);
