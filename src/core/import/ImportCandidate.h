#pragma once

#include "BankStatement.h"
#include "models/NewOperationData.h"

// One payment of a statement as the import would store it, with why it is or is not ticked.
struct ImportCandidate
{
    // The bank's document, by its place in the statement's documents: a statement of many
    // payments is held once, not once more in its candidates. What the operation takes from it
    // as it is (the document's number, the statement's currency) is read from there when the
    // operation is made (ImportPlanner::operation): a million candidates stay small.
    qsizetype document = -1;
    QString description; // as it will be stored: the rule's or the purpose, the counterparty, the number
    QDate date;          // the day the money moved
    double amount = 0;   // to the kopeck
    qint64 projectId = 0;
    qint64 categoryId = 0;
    BankDocument::Direction direction = BankDocument::Direction::Unknown;
    OperationKind kind = OperationKind::Income;
    std::optional<PayerType> payerType; // an income's
    bool selected = true;
    bool duplicate = false;          // already in the ledger
    bool needsAttention = false;     // no rule matched: the defaults were used
    bool budgetPayment = false;      // a tax or contributions: counted by the tax computation already
    bool ownTransfer = false;        // to the owner's own account or card: not an expense
    bool foreignCurrency = false;    // a card row in another currency than the rouble
    std::optional<qint64> clientId;  // the counterparty among the clients (ImportLinks)
    std::optional<qint64> invoiceId; // the unpaid invoice this income pays, as proposed
};
