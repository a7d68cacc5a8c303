/*
 * Turns clicks and keys on the cards into signals carrying a row's id, or into a popup menu that
 * the subclass fills. The delegate paints the rows and sets their height, and its cardRect also
 * serves the hit tests here, so a click counts where the card is drawn. The open menu is
 * remembered so that a model reset can close it.
 */
#include "CardListView.h"

#include "ActionMenu.h"
#include "CardListDelegate.h"
#include "ListCardPainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

CardListView::CardListView(QAbstractItemModel* model, QWidget* parent) : QListView(parent)
{
    setModel(model);
    setProperty("cardList", true); // the cards lie on the page's own background
    setItemDelegate(new CardListDelegate(true, this));
    setUniformItemSizes(true); // rows are never measured one by one
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(ListCardPainter::cardHeight / 2);
    verticalScrollBar()->setObjectName(QStringLiteral("pageScrollBar"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // The rows a menu was opened for are gone with a new list.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (m_menu)
            m_menu->close();
    });
}

CardListView::~CardListView() = default;

qint64 CardListView::idAt(int row) const
{
    // An invalid index yields an empty variant, which reads as id 0.
    return model()->index(row, 0).data(IdRole).toLongLong();
}

void CardListView::showMenu(int row)
{
    const QRect item = visualRect(model()->index(row, 0));
    const QRect button = ListCardPainter::menuButtonRect(CardListDelegate::cardRect(item));
    auto* menu = new ActionMenu(this);
    // Closing deletes the menu, which also clears the QPointer m_menu, so the reset handler finds
    // null rather than a dead menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    _fillMenu(menu, idAt(row));
    m_menu = menu;
    // popup returns at once, so the model can reset while the menu is still open.
    menu->popup(viewport()->mapToGlobal(button.bottomLeft()));
}

void CardListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    const QRect card = CardListDelegate::cardRect(visualRect(index));
    if (!card.contains(event->position().toPoint()))
        return; // the gap between two cards
    // The button lies on the card, so it is tested first; the rest of the card means edit.
    if (ListCardPainter::menuButtonRect(card).contains(event->position().toPoint()))
        showMenu(index.row());
    else
        Q_EMIT editRequested(idAt(index.row()));
}

void CardListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Q_EMIT editRequested(idAt(current.row()));
        return;
    }
    if (current.isValid() && event->key() == Qt::Key_Delete) {
        Q_EMIT deleteRequested(idAt(current.row()));
        return;
    }
    // Other keys, the arrows among them, keep the list's own handling, as does every key while no
    // row is current.
    QListView::keyPressEvent(event);
}
