#pragma once

#include "BankStatement.h"
#include "models/NewOperationData.h"

// One payment of a statement as the import would store it, with why it is or is not ticked.
struct ImportCandidate
{
    // What the preview shows of the bank's document. The texts are shared with the statement's,
    // and a whole document is several times larger: a statement of many payments is held once.
    QString payerName;
    QString payeeName;
    QString purpose;
    QString currency;      // a card statement's currency column, when it has one
    bool declined = false; // a card statement's status says the operation did not go through
    BankDocument::Direction direction = BankDocument::Direction::Unknown;
    NewOperationData data; // kind, amount, date, project, category, payer type, description
    bool selected = true;
    bool duplicate = false;       // already in the ledger
    bool needsAttention = false;  // no rule matched: the defaults were used
    bool budgetPayment = false;   // a tax or contributions: counted by the tax computation already
    bool foreignCurrency = false; // a card row in another currency than the rouble
};
