#pragma once

#include <QStyledItemDelegate>

// Paints the rows of a model that gives each row's ListCardPainter::Content (CardListView's
// ContentRole) as cards, 12 pixels apart.
class CardListDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CardListDelegate(bool withMenu, QObject* parent = nullptr);
    ~CardListDelegate() override;

    // The card of a row drawn in `itemRect` (the row less the gap below it).
    static QRect cardRect(const QRect& itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool m_withMenu;
};
