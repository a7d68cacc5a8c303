#pragma once

#include "ImportCandidate.h"
#include "ImportRule.h"
#include "models/Category.h"
#include "models/OperationRules.h"
#include "models/Project.h"

#include <QList>

// Turns a statement into import candidates: the direction, the kind, the payer type of an
// income, the project and category from the first matching rule (else the first active project
// and the first category of the kind, marked for attention), and which rows start unticked
// (transfers between own accounts, payments of neither own account, duplicates, taxes and
// contributions). Pure.
class ImportPlanner
{
public:
    struct Existing
    {
        QDate date;
        OperationKind kind;
        double amount;
        QString description;
    };

    struct Reference
    {
        QList<Project> projects; // active, in the order offered
        QList<Category> incomeCategories;
        QList<Category> expenseCategories;
        QString ownerInn; // the tax settings' ИНН: a payment to it is the owner's own money

        const QList<Category>& categories(OperationKind kind) const
        {
            return kind == OperationKind::Income ? incomeCategories : expenseCategories;
        }
    };

    // A payment out to the owner: to the owner's ИНН, or for "собственных средств", "перевод
    // себе", "на личную карту" in its purpose. A sole trader's own money is no expense (НК РФ
    // ст. 346.16 lists what is), so it is never ticked as one.
    static bool isOwnTransfer(const BankDocument& document, const QString& ownerInn);

    // Russian bank accounts and card exports are kept in roubles, whatever the base currency.
    static inline const QString statementCurrency = QStringLiteral("RUB");

    // Whether `rule` can set a payment of `kind`: its category is of that kind and its project
    // is still offered (a rule made before a project was archived or a category deleted is not).
    static bool fits(const ImportRule& rule, OperationKind kind, const Reference& reference);

    static QList<ImportCandidate> plan(const BankStatement& statement, const QList<ImportRule>& rules,
                                       const Reference& reference, const QList<Existing>& existing);
    // The operation `candidate` stores, with what it takes from its `document` as it is.
    static NewOperationData operation(const ImportCandidate& candidate, const BankDocument& document);

    static constexpr int descriptionLimit = OperationRules::descriptionLimit;

    // The counterparty's name and ИНН that `purpose` does not already name ("" when it names both).
    static QString counterpartyNote(const QString& purpose, const QString& name, const QString& inn);
    // The description an imported payment is stored with: the text, the counterparty's note and
    // the bank's number, within the ledger's limit.
    static QString storedDescription(const QString& text, const QString& number, const QString& counterparty = {});
    // The operation's date: the day the money moved.
    static QDate moneyMoved(const BankDocument& document, bool income);
    // A payment of a tax or contributions to the budget.
    static bool isBudgetPayment(const BankDocument& document);
    // The key by which a payment is known again: date, kind, amount to the kopeck, description.
    static QString duplicateKey(QDate date, OperationKind kind, double amount, const QString& description);
};
