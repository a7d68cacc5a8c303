#pragma once

#include "BankStatement.h"
#include "models/NewOperationData.h"

// One payment of a statement as the import would store it, with why it is or is not ticked.
struct ImportCandidate
{
    // The bank's document, by its place in the statement's documents: a statement of many
    // payments is held once, not once more in its candidates.
    qsizetype document = -1;
    BankDocument::Direction direction = BankDocument::Direction::Unknown;
    NewOperationData data; // kind, amount, date, project, category, payer type, description
    bool selected = true;
    bool duplicate = false;       // already in the ledger
    bool needsAttention = false;  // no rule matched: the defaults were used
    bool budgetPayment = false;   // a tax or contributions: counted by the tax computation already
    bool ownTransfer = false;     // to the owner's own account or card: not an expense
    bool foreignCurrency = false; // a card row in another currency than the rouble
};
