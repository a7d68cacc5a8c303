#include "BankStatement.h"

BankDocument::Direction BankStatement::direction(const BankDocument& document) const
{
    if (document.stated)
        return *document.stated;
    const bool fromOwn = ownAccounts.contains(document.payerAccount);
    const bool toOwn = ownAccounts.contains(document.payeeAccount);
    if (fromOwn && toOwn)
        return BankDocument::Direction::Transfer;
    if (toOwn)
        return BankDocument::Direction::Income;
    if (fromOwn)
        return BankDocument::Direction::Expense;
    return BankDocument::Direction::Unknown;
}
