/*
 * Creates the buttons and tags each with a "variant" property, by which a style sheet can tell the
 * kinds apart. The three push buttons share one helper and differ in variant and icon colour,
 * while the two tool buttons are set up on their own. A button made without a parent belongs to
 * the caller.
 */
#include "Buttons.h"

#include "theme/IconFont.h"

#include <QPushButton>
#include <QToolButton>

namespace {
QPushButton* pushButton(const char* variant, const QString& text, char16_t glyph, QPalette::ColorRole role,
                        QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setProperty("variant", QLatin1String(variant));
    // The focus ring is the keyboard's: a click leaves the focus where the user was typing.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    // Zero means no icon, which is the default of the public functions.
    if (glyph != 0) {
        button->setIcon(IconFont::icon(glyph, role));
        button->setIconSize(QSize(18, 18));
    }
    return button;
}
} // namespace

namespace Buttons {

QPushButton* filled(const QString& text, char16_t glyph, QWidget* parent)
{
    // The icon uses the palette's colour for text on a highlight; the outlined and text kinds use
    // the highlight colour itself.
    return pushButton("filled", text, glyph, QPalette::HighlightedText, parent);
}

QPushButton* outlined(const QString& text, char16_t glyph, QWidget* parent)
{
    return pushButton("outlined", text, glyph, QPalette::Highlight, parent);
}

QPushButton* text(const QString& text, char16_t glyph, QWidget* parent)
{
    return pushButton("text", text, glyph, QPalette::Highlight, parent);
}

QToolButton* icon(char16_t glyph, const QString& toolTip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setProperty("variant", QStringLiteral("icon"));
    button->setFocusPolicy(Qt::TabFocus);
    button->setIcon(IconFont::icon(glyph));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    // The button shows no text, so a screen reader needs this name. A caller may replace it
    // afterwards, as AppPage does to leave the "(Esc)" hint out of the spoken name.
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton* floating(char16_t glyph, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setProperty("variant", QStringLiteral("fab"));
    button->setFocusPolicy(Qt::TabFocus);
    button->setIcon(IconFont::icon(glyph, QPalette::Text));
    button->setIconSize(QSize(24, 24));
    button->setText(text);
    // A tool button shows only its icon by default; without this the label would not appear.
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace Buttons
