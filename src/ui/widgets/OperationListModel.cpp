#include "OperationListModel.h"

#include "CardListView.h"
#include "OperationCardPainter.h"

#include <QThreadPool>
#include <utility>

OperationListModel::OperationListModel(QObject* parent) : QAbstractListModel(parent) {}

OperationListModel::~OperationListModel() = default;

void OperationListModel::setOperations(OperationRows operations)
{
    beginResetModel();
    OperationRows replaced = std::exchange(m_operations, std::move(operations));
    m_shown.reset();
    endResetModel();
    // Freeing a long list is a visible pause (a million rows, tens of milliseconds): the pool
    // does it, while the window goes on answering. The texts' counts are atomic.
    if (replaced.size() >= freedAside)
        QThreadPool::globalInstance()->start([rows = std::move(replaced)]() mutable { rows = OperationRows(); });
}

void OperationListModel::showOnly(QList<qsizetype> positions)
{
    beginResetModel();
    m_shown = std::move(positions);
    endResetModel();
}

QList<Operation> OperationListModel::shownOperations() const
{
    QList<Operation> shown;
    for (int row = 0; row < rowCount(); ++row)
        shown.append(operation(row));
    return shown;
}

int OperationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown ? m_shown->size() : m_operations.size());
}

QVariant OperationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Operation op = operation(index.row());
    switch (role) {
    case CardListView::IdRole:
        return id(index.row());
    case CardListView::ContentRole:
        return QVariant::fromValue(OperationCardPainter::content(op));
    case Qt::DisplayRole:
        return OperationCardPainter::title(op);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return OperationCardPainter::content(op).spoken();
    default:
        return {};
    }
}

std::optional<Operation> OperationListModel::find(qint64 id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (this->id(row) == id)
            return operation(row);
    }
    return std::nullopt;
}
