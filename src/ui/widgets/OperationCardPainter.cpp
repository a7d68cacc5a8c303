#include "OperationCardPainter.h"

#include "format/AppFormat.h"
#include "theme/IconFont.h"
#include "theme/Icons.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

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

QString OperationCardPainter::title(const Operation& op)
{
    const QString description = op.description.value_or(QString());
    return description.isEmpty() ? op.categoryName : description;
}

QString OperationCardPainter::subtitle(const Operation& op)
{
    QStringList parts{op.projectName, op.categoryName};
    if (!op.accountName.value_or(QString()).isEmpty())
        parts << QStringLiteral("👛 ") + *op.accountName;
    parts << op.operationDate.toString(QStringLiteral("dd.MM.yyyy"));
    return parts.join(QStringLiteral(" · "));
}

QString OperationCardPainter::amountText(const Operation& op)
{
    const QString sign = op.kind == OperationKind::Income ? QStringLiteral("+") : QStringLiteral("\u2212");
    return sign + formatMoney(op.currencySymbol, op.amount);
}

QRect OperationCardPainter::menuButtonRect(const QRect& card)
{
    return {card.right() - 8 - menuSize, card.center().y() - menuSize / 2 + 1, menuSize, menuSize};
}

void OperationCardPainter::paint(QPainter* painter, const QRect& card, const Operation& op, const State& state)
{
    const Theme& theme = Theme::current();
    const bool income = op.kind == OperationKind::Income;
    const QColor tone = income ? theme.income : theme.expense;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const QColor hoverFill = theme.isDark ? theme.card.lighter(125) : QColor(0xF8, 0xFA, 0xFC);
    painter->fillPath(outline, state.hovered ? hoverFill : theme.card);
    painter->setPen(QPen(state.focused ? theme.primary : theme.cardBorder, 1));
    painter->drawPath(outline);

    const QRect badge(card.left() + padding, card.center().y() - badgeSize / 2 + 1, badgeSize, badgeSize);
    QColor badgeFill = tone;
    badgeFill.setAlphaF(0.14f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(badge);
    painter->setPen(tone);
    painter->setFont(IconFont::font(22));
    painter->drawText(badge, Qt::AlignCenter, IconFont::text(income ? Icons::arrowUpward : Icons::arrowDownward));

    int right = card.right() - padding;
    if (state.withMenu) {
        const QRect menu = menuButtonRect(card);
        painter->setPen(theme.text);
        painter->setFont(IconFont::font(22));
        painter->drawText(menu, Qt::AlignCenter, IconFont::text(Icons::moreVert));
        right = menu.left() - 4;
    }
    const QFont amountFont = sized(15, QFont::Bold);
    const QString amount = amountText(op);
    const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount);
    const QRect amountRect(right - amountWidth, card.top(), amountWidth, card.height());
    painter->setPen(tone);
    painter->setFont(amountFont);
    painter->drawText(amountRect, Qt::AlignVCenter | Qt::AlignRight, amount);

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
                      QFontMetrics(titleFont).elidedText(title(op), Qt::ElideRight, textWidth));
    painter->setPen(theme.mutedText);
    painter->setFont(subtitleFont);
    painter->drawText(QRect(textLeft, top + titleHeight + 2, textWidth, subtitleHeight),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(subtitleFont).elidedText(subtitle(op), Qt::ElideRight, textWidth));
    painter->restore();
}
