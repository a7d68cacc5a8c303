#include "ListCardPainter.h"

#include "theme/IconFont.h"
#include "theme/Icons.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int badgeSize = 40;
constexpr int padding = 16;
constexpr int menuSize = 40;
constexpr qreal radius = 16;

QFont sized(int pixels, int weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}
} // namespace

QString ListCardPainter::Content::spoken() const
{
    return title + QLatin1Char('\n') + subtitle + QLatin1Char('\n') + amount;
}

QRect ListCardPainter::menuButtonRect(const QRect& card)
{
    return {card.right() - 8 - menuSize, card.center().y() - menuSize / 2 + 1, menuSize, menuSize};
}

void ListCardPainter::paint(QPainter* painter, const QRect& card, const Content& content, const State& state)
{
    const Theme& theme = Theme::current();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const QColor hoverFill = theme.isDark ? theme.card.lighter(125) : QColor(0xF8, 0xFA, 0xFC);
    painter->fillPath(outline, state.hovered ? hoverFill : theme.card);
    painter->setPen(QPen(state.focused ? theme.primary : theme.cardBorder, 1));
    painter->drawPath(outline);

    const QRect badge(card.left() + padding, card.center().y() - badgeSize / 2 + 1, badgeSize, badgeSize);
    QColor badgeFill = content.tone;
    badgeFill.setAlphaF(0.14f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(badge);
    painter->setPen(content.tone);
    painter->setFont(IconFont::font(22));
    painter->drawText(badge, Qt::AlignCenter, IconFont::text(content.icon));

    int right = card.right() - padding;
    if (state.withMenu) {
        const QRect menu = menuButtonRect(card);
        painter->setPen(theme.text);
        painter->setFont(IconFont::font(22));
        painter->drawText(menu, Qt::AlignCenter, IconFont::text(Icons::moreVert));
        right = menu.left() - 4;
    }
    const QFont amountFont = sized(15, QFont::Bold);
    const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(content.amount);
    const QRect amountRect(right - amountWidth, card.top(), amountWidth, card.height());
    painter->setPen(content.tone);
    painter->setFont(amountFont);
    painter->drawText(amountRect, Qt::AlignVCenter | Qt::AlignRight, content.amount);

    // The texts give way to the amount and the button: cut with "…".
    const int textLeft = badge.right() + 1 + 14;
    const int textWidth = std::max(0, amountRect.left() - 12 - textLeft);
    const QFont titleFont = sized(16, QFont::Medium);
    const QFont subtitleFont = sized(13, QFont::Normal);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = QFontMetrics(subtitleFont).height();
    const int top = card.center().y() - (titleHeight + 2 + subtitleHeight) / 2 + 1;
    painter->setPen(theme.text);
    painter->setFont(titleFont);
    painter->drawText(QRect(textLeft, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(content.title, Qt::ElideRight, textWidth));
    painter->setPen(theme.mutedText);
    painter->setFont(subtitleFont);
    painter->drawText(QRect(textLeft, top + titleHeight + 2, textWidth, subtitleHeight),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(subtitleFont).elidedText(content.subtitle, Qt::ElideRight, textWidth));
    painter->restore();
}
