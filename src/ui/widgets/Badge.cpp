/*
 * Paints a filled circle with text centred on it; an icon is text too, a single glyph drawn in the
 * icon font. Colours are read from the current theme at each paint.
 */
#include "Badge.h"

#include "theme/IconFont.h"
#include "theme/Theme.h"

#include <QPainter>

Badge::Badge(const QString& text, Tone tone, QWidget* parent) : QWidget(parent), m_text(text), m_tone(tone)
{
    setFixedSize(40, 40);
}

Badge::Badge(char16_t glyph, Tone tone, QWidget* parent) : Badge(IconFont::text(glyph), tone, parent)
{
    m_isGlyph = true;
}

Badge::~Badge() = default;

void Badge::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    // These starting colours are the PrimaryContainer tone, so its case below changes nothing.
    QColor fill = theme.primaryContainer;
    QColor content = theme.onPrimaryContainer;
    switch (m_tone) {
    case Tone::Muted:
        fill = theme.mutedText;
        fill.setAlphaF(0.2f);
        content = theme.mutedText;
        break;
    case Tone::Income:
    case Tone::Expense:
        content = m_tone == Tone::Income ? theme.income : theme.expense;
        // Copied before the alpha is set, so the symbol stays opaque over a faint circle of the
        // same colour.
        fill = content;
        fill.setAlphaF(0.14f);
        break;
    case Tone::PrimaryContainer:
        break;
    }
    // Comes after the switch because it overrides the colours of whichever tone was chosen.
    if (!isEnabled()) { // greyed out with the row it stands in
        fill = theme.mutedText;
        fill.setAlphaF(0.12f);
        content = palette().color(QPalette::Disabled, QPalette::Text);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(rect());
    painter.setPen(content);
    QFont f = m_isGlyph ? IconFont::font(22) : font();
    if (!m_isGlyph) {
        f.setPixelSize(16);
        f.setBold(true);
    }
    painter.setFont(f);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
