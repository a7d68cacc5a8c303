#pragma once

#include "BankStatement.h"
#include "models/NewOperationData.h"

// One payment of a statement as the import would store it, with why it is or is not ticked.
struct ImportCandidate
{
    BankDocument document;
    BankDocument::Direction direction = BankDocument::Direction::Unknown;
    NewOperationData data; // kind, amount, date, project, category, payer type, description
    bool selected = true;
    bool duplicate = false;       // already in the ledger
    bool needsAttention = false;  // no rule matched: the defaults were used
    bool budgetPayment = false;   // a tax or contributions: counted by the tax computation already
    bool foreignCurrency = false; // a card row in another currency than the rouble
};
