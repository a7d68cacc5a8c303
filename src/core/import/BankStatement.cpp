#include "BankStatement.h"

const PaymentOrder& BankDocument::order() const
{
    static const PaymentOrder none;
    return m_order ? *m_order : none;
}

PaymentOrder& BankDocument::editOrder()
{
    if (!m_order)
        m_order = new PaymentOrder;
    return *m_order; // detaches a copy's shared order before it is changed
}

BankDocument::Direction BankStatement::direction(const BankDocument& document) const
{
    if (document.stated)
        return *document.stated;
    const bool fromOwn = ownAccounts.contains(document.order().payerAccount);
    const bool toOwn = ownAccounts.contains(document.order().payeeAccount);
    if (fromOwn && toOwn)
        return BankDocument::Direction::Transfer;
    if (toOwn)
        return BankDocument::Direction::Income;
    if (fromOwn)
        return BankDocument::Direction::Expense;
    return BankDocument::Direction::Unknown;
}
