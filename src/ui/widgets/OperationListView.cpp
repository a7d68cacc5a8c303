#include "OperationListView.h"

#include "ActionMenu.h"
#include "OperationCardDelegate.h"
#include "OperationCardPainter.h"
#include "OperationListModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

OperationListView::OperationListView(OperationListModel* model, QWidget* parent) : QListView(parent), m_model(model)
{
    setObjectName(QStringLiteral("operationList"));
    setModel(model);
    setItemDelegate(new OperationCardDelegate(true, this));
    setUniformItemSizes(true); // rows are never measured one by one
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(OperationCardPainter::cardHeight / 2);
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

OperationListView::~OperationListView() = default;

void OperationListView::showMenu(int row)
{
    const QRect item = visualRect(m_model->index(row));
    const QRect button = OperationCardPainter::menuButtonRect(OperationCardDelegate::cardRect(item));
    const qint64 id = m_model->id(row);
    auto* menu = new ActionMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Редактировать"), this, [this, id] { Q_EMIT editRequested(id); });
    menu->addAction(QStringLiteral("Дублировать"), this, [this, id] { Q_EMIT duplicateRequested(id); });
    ActionMenu::setDestructive(
        menu->addAction(QStringLiteral("Удалить"), this, [this, id] { Q_EMIT deleteRequested(id); }));
    m_menu = menu;
    menu->popup(viewport()->mapToGlobal(button.bottomLeft()));
}

void OperationListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    const QRect card = OperationCardDelegate::cardRect(visualRect(index));
    if (!card.contains(event->position().toPoint()))
        return; // the gap between two cards
    if (OperationCardPainter::menuButtonRect(card).contains(event->position().toPoint()))
        showMenu(index.row());
    else
        Q_EMIT editRequested(m_model->id(index.row()));
}

void OperationListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Q_EMIT editRequested(m_model->id(current.row()));
        return;
    }
    if (current.isValid() && event->key() == Qt::Key_Delete) {
        Q_EMIT deleteRequested(m_model->id(current.row()));
        return;
    }
    QListView::keyPressEvent(event);
}
