#pragma once

#include "models/Operation.h"

#include <QAbstractListModel>
#include <QList>

// The loaded operations of a list, one row each, in the order received (newest first).
class OperationListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit OperationListModel(QObject* parent = nullptr);
    ~OperationListModel() override;

    // Replaces every row.
    void setOperations(QList<Operation> operations);
    const Operation& operation(int row) const { return m_operations.at(row); }
    const QList<Operation>& operations() const { return m_operations; }
    // The listed operation with `id`, if it is listed.
    const Operation* find(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The card's title as display text and its whole text as tooltip (what a screen reader says).
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Operation> m_operations;
};
