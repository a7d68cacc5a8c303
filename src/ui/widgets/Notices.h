#pragma once

#include <QString>

class QWidget;

// A short notice at the bottom of `context`'s window, gone after four seconds.
void showNotice(QWidget* context, const QString& text);

// "<label>: <full path>" with the action "Показать", which shows the file in the system's file
// manager. It stays until the user presses the action or dismisses it.
void showSavedFileNotice(QWidget* context, const QString& label, const QString& file);
