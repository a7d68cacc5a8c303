#pragma once

#include "NewRecurringOperationData.h"
#include "OperationKind.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// A monthly template joined with the names that its card shows.
struct RecurringOperation
{
    qint64 id = 0;
    OperationKind kind = OperationKind::Expense;
    double amount = 0.0;
    int dayOfMonth = 1;
    bool isActive = true;
    qint64 projectId = 0;
    QString projectName;
    qint64 categoryId = 0;
    QString categoryName;
    QString currencyCode;
    QString currencySymbol;
    std::optional<QString> description;

    static RecurringOperation fromMap(const QVariantMap& row);
    // The fields to write it back as it is (an edit's undo).
    NewRecurringOperationData data() const;
};
