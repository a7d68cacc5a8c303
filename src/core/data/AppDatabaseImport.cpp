// AppDatabase: planning a bank statement's import against the ledger.

#include "AppDatabase.h"

#include "SettingKeys.h"
#include "async/FutureChain.h"
#include "async/JoinFutures.h"
#include "import/ImportPlanner.h"

namespace {

// The ledger's rows a statement's payments may repeat: every day a payment may be stored on (its
// date and the days the money moved).
OperationFilter statementDays(const BankStatement& statement)
{
    OperationFilter range;
    for (const BankDocument& d : statement.documents) {
        for (const QDate day : {d.date, d.debitedDate, d.creditedDate}) {
            if (!day.isValid())
                continue;
            if (!range.startDate || day < *range.startDate)
                range.startDate = day;
            if (!range.endDate || day > *range.endDate)
                range.endDate = day;
        }
    }
    return range;
}

QList<ImportPlanner::Existing> existingRows(const QList<Operation>& operations)
{
    QList<ImportPlanner::Existing> existing;
    existing.reserve(operations.size());
    for (const Operation& op : operations)
        existing.append({op.operationDate, op.kind, op.amount, op.description.value_or(QString())});
    return existing;
}

} // namespace

QFuture<ImportPlan> AppDatabase::planImport(const BankStatement& statement)
{
    using Parts = std::tuple<QList<Project>, QList<Category>, QList<Category>, std::optional<QString>, QList<Operation>,
                             std::optional<QString>>;
    QFuture<Parts> parts = joinFutures(getProjects(), getCategories(OperationKind::Income),
                                       getCategories(OperationKind::Expense), getSetting(SettingKeys::importRules),
                                       statement.documents.isEmpty() ? QtFuture::makeReadyFuture(QList<Operation>())
                                                                     : getOperations(statementDays(statement)),
                                       getSetting(SettingKeys::taxpayerInn));
    // A statement of a hundred thousand payments takes a moment to plan: in the thread pool, so
    // that neither the interface nor the database worker waits for it.
    return FutureChain::chainInPool(parts, QThreadPool::globalInstance(), [statement](const Parts& loaded) {
        const auto& [projects, incomes, expenses, rulesJson, operations, ownerInn] = loaded;
        ImportPlan plan{statement,
                        {},
                        {projects, incomes, expenses, ownerInn.value_or(QString()).trimmed()},
                        ImportRule::fromJson(rulesJson.value_or(QString()))};
        plan.candidates = ImportPlanner::plan(statement, plan.rules, plan.reference, existingRows(operations));
        return plan;
    });
}
