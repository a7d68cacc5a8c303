#pragma once

#include "PaymentOrder.h"

#include <QDate>
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <optional>

// One payment of a statement (a "СекцияДокумент" of the 1C exchange format, or a row of a card
// bank's export). A million rows of a card export are held at once: what only a payment order
// has lives apart (PaymentOrder), shared by copies and absent from card rows.
struct BankDocument
{
    enum class Direction
    {
        Income,   // to an own account
        Expense,  // from an own account
        Transfer, // between two own accounts
        Unknown   // neither side is an own account
    };

    int line = 0;                    // where the document starts in the file
    bool declined = false;           // a card statement's status says the operation did not go through
    std::optional<Direction> stated; // a card statement's row says it itself (its sign or column)
    QDate date;
    double amount = 0;
    QString payerName;
    QString payeeName;
    QString purpose;
    QString currency; // a card statement's currency column, when it has one

    // The payment order's own fields; all empty for a card row.
    const PaymentOrder& order() const;
    PaymentOrder& editOrder();

private:
    QSharedDataPointer<PaymentOrder> m_order;
};

// A bank statement: the own account numbers (none in a card bank's CSV), the period and the
// payments, in file order.
struct BankStatement
{
    QStringList ownAccounts;
    QDate periodStart;
    QDate periodEnd;
    QList<BankDocument> documents;

    BankDocument::Direction direction(const BankDocument& document) const;
};
