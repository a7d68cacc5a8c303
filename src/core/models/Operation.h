#pragma once

#include "OperationKind.h"
#include "PayerType.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

// An operation joined with the names that lists show.
struct Operation
{
    qint64 id = 0;
    OperationKind kind = OperationKind::Income;
    double amount = 0.0;
    QDate operationDate;
    qint64 projectId = 0;
    QString projectName;
    qint64 categoryId = 0;
    QString categoryName;
    QString currencyCode;
    QString currencySymbol;
    std::optional<qint64> accountId;
    std::optional<QString> accountName;
    std::optional<PayerType> payerType;
    std::optional<QString> description;
    double amountInBase = 0.0; // as listed: the amount in the base currency at the rates of then

    static Operation fromMap(const QVariantMap& row);
};

// Moved in memory as a whole when a long list grows.
Q_DECLARE_TYPEINFO(Operation, Q_RELOCATABLE_TYPE);
