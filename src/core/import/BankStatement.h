#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One payment of a statement (a "СекцияДокумент" of the 1C exchange format).
struct BankDocument
{
    enum class Direction
    {
        Income,   // to an own account
        Expense,  // from an own account
        Transfer, // between two own accounts
        Unknown   // neither side is an own account
    };

    int line = 0; // where the document starts in the file
    QString type; // "Платежное поручение", …
    QString number;
    QDate date;
    double amount = 0;
    QString payerName;
    QString payerAccount;
    QString payerInn;
    QString payeeName;
    QString payeeAccount;
    QString payeeInn;
    QString purpose;
    QString budgetCode;              // ПоказательКБК: a payment to the budget (a tax, contributions)
    QDate debitedDate;               // ДатаСписано
    QDate creditedDate;              // ДатаПоступило
    std::optional<Direction> stated; // a card statement's row says it itself (its sign or column)
    QString currency;                // a card statement's currency column, when it has one
    bool declined = false;           // a card statement's status says the operation did not go through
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
