#include "OperationListModel.h"

#include "OperationCardPainter.h"

#include <algorithm>

OperationListModel::OperationListModel(QObject* parent) : QAbstractListModel(parent) {}

OperationListModel::~OperationListModel() = default;

void OperationListModel::setOperations(QList<Operation> operations)
{
    beginResetModel();
    m_operations = std::move(operations);
    endResetModel();
}

int OperationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_operations.size());
}

QVariant OperationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_operations.size())
        return {};
    const Operation& op = m_operations.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return OperationCardPainter::title(op);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return OperationCardPainter::title(op) + QLatin1Char('\n') + OperationCardPainter::subtitle(op) +
               QLatin1Char('\n') + OperationCardPainter::amountText(op);
    default:
        return {};
    }
}

const Operation* OperationListModel::find(qint64 id) const
{
    const auto found =
        std::find_if(m_operations.begin(), m_operations.end(), [id](const Operation& op) { return op.id == id; });
    return found == m_operations.end() ? nullptr : &*found;
}
