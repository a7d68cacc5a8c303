#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QString>

// The Material Icons font, embedded in the program. Icons are glyphs drawn by code point
// (see Icons.h).
class IconFont
{
public:
    static QFont font(int pixelSize);
    static QString text(char16_t glyph) { return QString(QChar(glyph)); }

    // An icon that draws the glyph in a palette colour of the moment it is painted, so it
    // follows theme changes.
    static QIcon icon(char16_t glyph, QPalette::ColorRole role = QPalette::ButtonText);
    // An icon in a fixed colour.
    static QIcon icon(char16_t glyph, const QColor& color);
};
