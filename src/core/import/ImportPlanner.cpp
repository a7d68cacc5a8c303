#include "ImportPlanner.h"

#include "PayerTypeRule.h"
#include "models/OperationRules.h"

#include <QSet>
#include <algorithm>
#include <cmath>

QString ImportPlanner::counterpartyNote(const QString& purpose, const QString& name, const QString& inn)
{
    // Until the ledger keeps its clients, the description is where a search finds who paid.
    QStringList parts;
    const QString shownName = OperationRules::description(name);
    if (!shownName.isEmpty() && !purpose.contains(shownName, Qt::CaseInsensitive))
        parts << shownName;
    const QString shownInn = OperationRules::description(inn);
    if (!shownInn.isEmpty() && !purpose.contains(shownInn))
        parts << QStringLiteral("ИНН ") + shownInn;
    return parts.join(QStringLiteral(", "));
}

QString ImportPlanner::storedDescription(const QString& text, const QString& number, const QString& counterparty)
{
    // The bank's document number goes with the description, so a payment is known again by it
    // and two payments alike in all but their number stay two. The text is what gets cut: a long
    // number or name must not carry the description past the limit, nor push them out of it.
    QString suffix;
    if (!counterparty.isEmpty())
        suffix += QStringLiteral(" · ") + counterparty;
    if (!number.isEmpty())
        suffix += QStringLiteral(" (п/п №%1)").arg(OperationRules::description(number));
    if (suffix.isEmpty())
        return OperationRules::description(text);
    const QString shortened =
        OperationRules::description(text).left(std::max<qsizetype>(0, descriptionLimit - suffix.size())).trimmed();
    return OperationRules::description(shortened + suffix).left(descriptionLimit);
}

QDate ImportPlanner::moneyMoved(const BankDocument& document, bool income)
{
    // The tax year of a payment is the day the money moved: credited for an income, debited for
    // an expense; the document's own date when the bank gives neither.
    const QDate moved = income ? document.order().creditedDate : document.order().debitedDate;
    return moved.isValid() ? moved : document.date;
}

bool ImportPlanner::isBudgetPayment(const BankDocument& document)
{
    // A tax or contributions: the treasury is the payee (its accounts start 03100643), or the
    // document carries a budget classification code. The treasury signs as "Казначейство России"
    // or as its regional office, "УФК по …".
    const QString payee = document.payeeName.trimmed();
    return !document.order().budgetCode.trimmed().isEmpty() ||
           document.order().payeeAccount.startsWith(QStringLiteral("03100643")) ||
           payee.contains(QStringLiteral("Казначейство"), Qt::CaseInsensitive) ||
           payee.startsWith(QStringLiteral("УФК "), Qt::CaseInsensitive);
}

bool ImportPlanner::isOwnTransfer(const BankDocument& document, const QString& ownerInn)
{
    if (!ownerInn.isEmpty() && document.order().payeeInn.trimmed() == ownerInn)
        return true;
    static const QStringList ownFunds{QStringLiteral("собственных средств"), QStringLiteral("перевод себе"),
                                      QStringLiteral("на личную карту"), QStringLiteral("личных средств")};
    return std::any_of(ownFunds.begin(), ownFunds.end(), [&document](const QString& words) {
        return document.purpose.contains(words, Qt::CaseInsensitive);
    });
}

QString ImportPlanner::duplicateKey(QDate date, OperationKind kind, double amount, const QString& description)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(date.toString(Qt::ISODate))
        .arg(kind == OperationKind::Income ? 1 : 0)
        .arg(qint64(std::llround(amount * 100)))
        .arg(description.trimmed());
}

NewOperationData ImportPlanner::operation(const ImportCandidate& candidate, const BankDocument& document)
{
    NewOperationData data;
    data.kind = candidate.kind;
    data.amount = candidate.amount;
    data.date = candidate.date;
    data.projectId = candidate.projectId;
    data.categoryId = candidate.categoryId;
    data.currencyCode = statementCurrency;
    data.payerType = candidate.payerType;
    data.clientId = candidate.clientId;
    data.paidInvoiceId = candidate.invoiceId;
    data.description = candidate.description;
    // The payment order's number as the book's column 2 shows it: one line, cut to the limit.
    data.documentNumber =
        OperationRules::description(document.order().number).trimmed().left(OperationRules::documentNumberLimit);
    return data;
}

bool ImportPlanner::fits(const ImportRule& rule, OperationKind kind, const Reference& reference)
{
    const QList<Category>& categories = reference.categories(kind);
    return std::any_of(categories.cbegin(), categories.cend(),
                       [&](const Category& c) { return c.id == rule.categoryId; }) &&
           std::any_of(reference.projects.cbegin(), reference.projects.cend(),
                       [&](const Project& p) { return p.id == rule.projectId; });
}

QList<ImportCandidate> ImportPlanner::plan(const BankStatement& statement, const QList<ImportRule>& rules,
                                           const Reference& reference, const QList<Existing>& existing)
{
    QSet<QString> known;
    for (const Existing& e : existing)
        known.insert(duplicateKey(e.date, e.kind, e.amount, e.description));

    QList<ImportRule> incomeRules;
    QList<ImportRule> expenseRules;
    for (const ImportRule& rule : rules) {
        if (fits(rule, OperationKind::Income, reference))
            incomeRules.append(rule);
        if (fits(rule, OperationKind::Expense, reference))
            expenseRules.append(rule);
    }

    QList<ImportCandidate> candidates;
    candidates.reserve(statement.documents.size());
    for (const BankDocument& document : statement.documents) {
        ImportCandidate candidate;
        candidate.document = candidates.size();
        candidate.direction = statement.direction(document);
        const bool income = candidate.direction == BankDocument::Direction::Income;
        candidate.kind = income ? OperationKind::Income : OperationKind::Expense;
        candidate.amount = OperationRules::amount(document.amount).value_or(document.amount);
        candidate.date = moneyMoved(document, income);
        const QString counterparty = income ? document.payerName : document.payeeName;
        if (income)
            candidate.payerType =
                payerTypeOf(document.order().payerInn, document.payerName, document.order().payerAccount);

        QString description;
        if (const std::optional<ImportRule> rule =
                ImportRule::firstMatch(income ? incomeRules : expenseRules, document.purpose, counterparty)) {
            candidate.projectId = rule->projectId;
            candidate.categoryId = rule->categoryId;
            description = rule->description.isEmpty() ? document.purpose : rule->description;
        } else {
            const QList<Category>& categories = reference.categories(candidate.kind);
            candidate.projectId = reference.projects.isEmpty() ? 0 : reference.projects.first().id;
            candidate.categoryId = categories.isEmpty() ? 0 : categories.first().id;
            description = document.purpose;
            candidate.needsAttention = true;
        }
        const QString counterpartyInn = income ? document.order().payerInn : document.order().payeeInn;
        // Rows imported before the description kept the counterparty are still known again.
        const QString earlierForm = storedDescription(description, document.order().number);
        candidate.description = storedDescription(description, document.order().number,
                                                  counterpartyNote(description, counterparty, counterpartyInn));
        const auto isKnown = [&](const QString& text) {
            return known.contains(duplicateKey(candidate.date, candidate.kind, candidate.amount, text));
        };
        candidate.duplicate = isKnown(candidate.description) || isKnown(earlierForm);
        const bool ownSide = candidate.direction == BankDocument::Direction::Income ||
                             candidate.direction == BankDocument::Direction::Expense;
        // Taxes and contributions are counted by the tax computation itself; as expenses they would
        // lower the УСН 15 % base twice.
        candidate.budgetPayment = candidate.direction == BankDocument::Direction::Expense && isBudgetPayment(document);
        candidate.ownTransfer = candidate.direction == BankDocument::Direction::Expense && !candidate.budgetPayment &&
                                isOwnTransfer(document, reference.ownerInn);
        // A card row in another currency would be stored as roubles; a declined one never moved money.
        candidate.foreignCurrency = !document.currency.isEmpty() && document.currency != statementCurrency &&
                                    document.currency != QLatin1String("RUR") &&
                                    document.currency != QStringLiteral("₽") &&
                                    document.currency.compare(QStringLiteral("РУБ"), Qt::CaseInsensitive) != 0;
        candidate.selected = ownSide && !candidate.duplicate && !candidate.budgetPayment && !candidate.ownTransfer &&
                             !candidate.foreignCurrency && !document.declined;
        candidates.append(candidate);
    }
    return candidates;
}
