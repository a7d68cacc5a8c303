/*
 * Draws each row as a card with a strip of empty space below it, and gives the view the matching
 * row height.
 */
#include "CardListDelegate.h"

#include "CardListView.h"
#include "ListCardPainter.h"

CardListDelegate::CardListDelegate(bool withMenu, QObject* parent) : QStyledItemDelegate(parent), m_withMenu(withMenu)
{}

CardListDelegate::~CardListDelegate() = default;

QRect CardListDelegate::cardRect(const QRect& itemRect)
{
    return itemRect.adjusted(0, 0, 0, -ListCardPainter::gap);
}

void CardListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant content = index.data(CardListView::ContentRole);
    // A row whose data holds no card content is left blank, yet keeps its full height.
    if (!content.canConvert<ListCardPainter::Content>())
        return;
    ListCardPainter::State state;
    state.hovered = option.state & QStyle::State_MouseOver;
    // The current row counts as focused only while it is also selected.
    state.focused = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected);
    state.withMenu = m_withMenu;
    ListCardPainter::paint(painter, cardRect(option.rect), content.value<ListCardPainter::Content>(), state);
}

QSize CardListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // cardRect takes this same gap off again, so the painted card is exactly cardHeight high.
    return {option.rect.width(), ListCardPainter::cardHeight + ListCardPainter::gap};
}
