#include "OperationListView.h"

#include "ActionMenu.h"
#include "OperationListModel.h"

OperationListView::OperationListView(OperationListModel* model, QWidget* parent)
    : CardListView(model, parent), m_model(model)
{
    setObjectName(QStringLiteral("operationList"));
}

OperationListView::~OperationListView() = default;

void OperationListView::_fillMenu(ActionMenu* menu, qint64 id)
{
    menu->addAction(QStringLiteral("Редактировать"), this, [this, id] { Q_EMIT editRequested(id); });
    menu->addAction(QStringLiteral("Дублировать"), this, [this, id] { Q_EMIT duplicateRequested(id); });
    ActionMenu::setDestructive(
        menu->addAction(QStringLiteral("Удалить"), this, [this, id] { Q_EMIT deleteRequested(id); }));
}
