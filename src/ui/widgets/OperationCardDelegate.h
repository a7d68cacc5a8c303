#pragma once

#include <QStyledItemDelegate>

// Paints the rows of an OperationListModel as operation cards, 12 pixels apart.
class OperationCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    OperationCardDelegate(bool withMenu, QObject* parent = nullptr);
    ~OperationCardDelegate() override;

    // The card of a row drawn in `itemRect` (the row less the gap below it).
    static QRect cardRect(const QRect& itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool m_withMenu;
};
