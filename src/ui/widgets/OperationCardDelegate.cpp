#include "OperationCardDelegate.h"

#include "OperationCardPainter.h"
#include "OperationListModel.h"

OperationCardDelegate::OperationCardDelegate(bool withMenu, QObject* parent)
    : QStyledItemDelegate(parent), m_withMenu(withMenu)
{}

OperationCardDelegate::~OperationCardDelegate() = default;

QRect OperationCardDelegate::cardRect(const QRect& itemRect)
{
    return itemRect.adjusted(0, 0, 0, -OperationCardPainter::gap);
}

void OperationCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const OperationListModel*>(index.model());
    if (!model)
        return;
    OperationCardPainter::State state;
    state.hovered = option.state & QStyle::State_MouseOver;
    state.focused = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected);
    state.withMenu = m_withMenu;
    OperationCardPainter::paint(painter, cardRect(option.rect), model->operation(index.row()), state);
}

QSize OperationCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), OperationCardPainter::cardHeight + OperationCardPainter::gap};
}
