#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// The colours of one variant (light or dark) of the application's theme, derived from the seed
// colour #1D7A8C, plus the fixed window, card and border colours.
struct Theme
{
    bool isDark = false;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor error;
    QColor window;
    QColor card;
    QColor cardBorder;
    QColor text;
    QColor mutedText;
    QColor outline;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    QColor income;
    QColor expense;
    QColor warning; // orange: a limit getting close

    static Theme light();
    static Theme dark();

    // The variant now applied to the application; painted widgets read it.
    static const Theme& current();
    // Applies the palette and style sheet of `theme` to the whole application.
    static void apply(const Theme& theme);

    QPalette palette() const;
    QString styleSheet() const;
};
