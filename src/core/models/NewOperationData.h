#pragma once

#include "OperationKind.h"
#include "PayerType.h"

#include <QDate>
#include <QString>
#include <optional>

// What the operation editor hands to addOperation / updateOperation, as typed.
struct NewOperationData
{
    OperationKind kind = OperationKind::Income;
    double amount = 0.0;
    QDate date;
    qint64 projectId = 0;
    qint64 categoryId = 0;
    QString currencyCode;
    std::optional<qint64> accountId;
    std::optional<PayerType> payerType; // ignored for an expense
    QString description;
    // Roubles for one unit of the currency on the operation's day, for taxes; none: the currency's
    // current rate. Ignored for an operation in roubles.
    std::optional<double> rubRate;
    // The primary document's number ("Документ"); empty: none.
    QString documentNumber;
    // Kept beside a new operation: the client it came from (an imported payment's payer) and the
    // unpaid invoice it pays. An edit leaves both as they are.
    std::optional<qint64> clientId;
    std::optional<qint64> paidInvoiceId;
};
