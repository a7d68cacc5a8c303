#pragma once

#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

// The application's button kinds, styled by the theme's style sheet.
namespace Buttons {
QPushButton* filled(const QString& text, char16_t glyph = 0, QWidget* parent = nullptr);
QPushButton* outlined(const QString& text, char16_t glyph = 0, QWidget* parent = nullptr);
QPushButton* text(const QString& text, char16_t glyph = 0, QWidget* parent = nullptr);
// A round icon button; the tooltip doubles as its accessible name.
QToolButton* icon(char16_t glyph, const QString& toolTip, QWidget* parent = nullptr);
// The wide floating button of a page: icon and label.
QToolButton* floating(char16_t glyph, const QString& text, QWidget* parent = nullptr);
} // namespace Buttons
