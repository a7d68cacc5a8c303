#pragma once

#include "CardListView.h"

class OperationListModel;

// The ledger's operations as cards; the ⋮ menu offers "Редактировать", "Дублировать" and
// "Удалить".
class OperationListView final : public CardListView
{
    Q_OBJECT

public:
    explicit OperationListView(OperationListModel* model, QWidget* parent = nullptr);
    ~OperationListView() override;

    OperationListModel* operationModel() const { return m_model; }

Q_SIGNALS:
    void duplicateRequested(qint64 operationId);

protected:
    void _fillMenu(ActionMenu* menu, qint64 id) override;

private:
    OperationListModel* m_model;
};
