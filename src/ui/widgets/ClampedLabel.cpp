/*
 * Shows wrapped text in a limited number of lines and elides what does not fit. _lines does the
 * wrapping for a given width, and both the height calculation and the painting use it, so the
 * height asked for matches the lines drawn.
 */
#include "ClampedLabel.h"

#include <QPainter>
#include <QTextLayout>

ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(text), m_maxLines(maxLines)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag layouts would not ask heightForWidth, and the height would not follow the
    // wrapping.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ClampedLabel::~ClampedLabel() = default;

void ClampedLabel::setText(const QString& text)
{
    m_text = text;
    // The new text may need another number of lines, so the layout is told; update() repaints even
    // if the size stays the same.
    updateGeometry();
    update();
}

QStringList ClampedLabel::visibleLines() const
{
    return _lines(width());
}

QStringList ClampedLabel::_lines(int width) const
{
    QStringList lines;
    if (width <= 0)
        return lines;
    const QFontMetrics metrics(font());
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        QTextLayout layout(paragraphs[p], font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // With a limit of 3 this holds once two lines are stored, whichever paragraph they
            // came from.
            if (lines.size() == m_maxLines - 1) {
                // The last allowed line takes the rest of the text and is elided if it runs over.
                QString rest = paragraphs[p].mid(line.textStart());
                const bool more = p + 1 < paragraphs.size();
                // Marks that further paragraphs follow, even when the rest of this one fits.
                if (more)
                    rest += QStringLiteral(" …");
                lines << metrics.elidedText(rest, Qt::ElideRight, width);
                layout.endLayout();
                return lines;
            }
            // Trimming drops the space at which the line was wrapped.
            lines << paragraphs[p].mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

int ClampedLabel::heightForWidth(int width) const
{
    // At least one line high, even when a width of 0 yields no lines.
    return std::max<qsizetype>(1, _lines(width).size()) * fontMetrics().lineSpacing();
}

QSize ClampedLabel::sizeHint() const
{
    // The preferred width is that of the unwrapped text, up to 400 pixels; longer text wraps.
    const int width = std::min(fontMetrics().horizontalAdvance(m_text), 400);
    return {width, heightForWidth(width)};
}

QSize ClampedLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout narrow the label freely.
    return {0, fontMetrics().lineSpacing()};
}

void ClampedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int step = fontMetrics().lineSpacing();
    int y = 0;
    for (const QString& line : _lines(width())) {
        painter.drawText(QRect(0, y, width(), step), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += step;
    }
}
