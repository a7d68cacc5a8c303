#pragma once

#include "models/OperationRows.h"

#include <QAbstractListModel>
#include <QList>
#include <optional>

// The loaded operations of a list, one row each, in the order received (newest first); or, when
// a search narrows them, those of them it names, without copying any.
class OperationListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit OperationListModel(QObject* parent = nullptr);
    ~OperationListModel() override;

    // Replaces every row: all of `operations` shown.
    void setOperations(OperationRows operations);
    // Shows only the listed operations at `positions`, in that order.
    void showOnly(QList<qsizetype> positions);
    // The record of a shown row, made when asked for.
    Operation operation(int row) const { return m_operations.at(_position(row)); }
    qint64 id(int row) const { return m_operations.id(_position(row)); }
    // Every operation listed, shown or not, and the positions among them of those shown
    // (nothing: all of them).
    const OperationRows& listed() const { return m_operations; }
    const std::optional<QList<qsizetype>>& shownPositions() const { return m_shown; }
    // The shown operations, as records.
    QList<Operation> shownOperations() const;
    // The shown operation with `id`, if it is shown.
    std::optional<Operation> find(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The card's title as display text and its whole text as tooltip (what a screen reader says).
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static constexpr qsizetype freedAside = 50000; // rows from which a replaced list is freed in the pool

    qsizetype _position(int row) const { return m_shown ? m_shown->at(row) : row; }

    OperationRows m_operations;
    std::optional<QList<qsizetype>> m_shown;
};
