#include "GlyphLabel.h"

#include "theme/IconFont.h"
#include "theme/Theme.h"

#include <QPainter>

GlyphLabel::GlyphLabel(char16_t glyph, int pixelSize, Tone tone, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_pixelSize(pixelSize), m_tone(tone)
{
    setFixedSize(sizeHint());
}

GlyphLabel::~GlyphLabel() = default;

void GlyphLabel::setGlyph(char16_t glyph)
{
    m_glyph = glyph;
    update();
}

QSize GlyphLabel::sizeHint() const
{
    return {m_pixelSize, m_pixelSize};
}

void GlyphLabel::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QColor color = theme.text;
    switch (m_tone) {
    case Tone::Muted:
        color = theme.mutedText;
        break;
    case Tone::Primary:
        color = theme.primary;
        break;
    case Tone::OnPrimary:
        color = theme.onPrimary;
        break;
    case Tone::Error:
        color = theme.error;
        break;
    case Tone::Warning:
        color = theme.warning;
        break;
    case Tone::Income:
        color = theme.income;
        break;
    case Tone::Expense:
        color = theme.expense;
        break;
    case Tone::Text:
        break;
    }
    QPainter painter(this);
    painter.setPen(isEnabled() ? color : palette().color(QPalette::Disabled, QPalette::Text));
    painter.setFont(IconFont::font(m_pixelSize));
    painter.drawText(rect(), Qt::AlignCenter, IconFont::text(m_glyph));
}
