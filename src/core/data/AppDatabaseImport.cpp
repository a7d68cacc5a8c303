// AppDatabase: planning a bank statement's import against the ledger, and storing it.

#include "async/FutureChain.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "data/AppDatabaseRun.h"
#include "data/SettingKeys.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/OperationTable.h"
#include "data/tables/SettingsTable.h"
#include "import/ImportAccounts.h"
#include "import/ImportLinks.h"
#include "import/ImportPlanner.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <iterator>

namespace {

// The ledger's rows a statement's payments may repeat: every day a payment may be stored on (its
// date and the days the money moved).
OperationFilter statementDays(const BankStatement& statement)
{
    OperationFilter range;
    for (const BankDocument& d : statement.documents) {
        for (const QDate day : {d.date, d.order().debitedDate, d.order().creditedDate}) {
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
    using Parts =
        std::tuple<QList<Project>, QList<Category>, QList<Category>, std::optional<QString>, QList<Operation>,
                   std::optional<QString>, QList<Account>, std::optional<QString>, QList<Client>, QList<Invoice>>;
    QFuture<Parts> parts = joinFutures(getProjects(), getCategories(OperationKind::Income),
                                       getCategories(OperationKind::Expense), getSetting(SettingKeys::importRules),
                                       statement.documents.isEmpty() ? QtFuture::makeReadyFuture(QList<Operation>())
                                                                     : getOperations(statementDays(statement)),
                                       getSetting(SettingKeys::taxpayerInn), getAccounts(),
                                       getSetting(SettingKeys::importAccounts), getClients(), getUnpaidInvoiceList());
    // A statement of a hundred thousand payments takes a moment to plan: in the thread pool, so
    // that neither the interface nor the database worker waits for it.
    return FutureChain::chainInPool(parts, QThreadPool::globalInstance(), [statement](const Parts& loaded) {
        const auto& [projects, incomes, expenses, rulesJson, operations, ownerInn, accounts, accountChoices, clients,
                     unpaid] = loaded;
        ImportPlan plan{statement,
                        {},
                        {projects, incomes, expenses, ownerInn.value_or(QString()).trimmed()},
                        ImportRule::fromJson(rulesJson.value_or(QString())),
                        {},
                        ImportAccounts::keyOf(statement),
                        std::nullopt,
                        clients,
                        unpaid};
        std::copy_if(accounts.cbegin(), accounts.cend(), std::back_inserter(plan.accounts),
                     [](const Account& account) { return account.isActive; });
        plan.account = ImportAccounts::suggested(plan.accountKey, accountChoices.value_or(QString()), plan.accounts);
        plan.candidates = ImportPlanner::plan(statement, plan.rules, plan.reference, existingRows(operations));
        ImportLinks::link(plan.candidates, statement, clients, unpaid);
        return plan;
    });
}

QFuture<QList<qint64>> AppDatabase::importStatement(const QList<NewOperationData>& rows, const QString& accountKey,
                                                    std::optional<qint64> account)
{
    return _run([rows, accountKey, account](SQLite::Database& db) {
        // The rows and the account chosen for the next statement of the same bank account, together.
        SQLite::Transaction transaction(db);
        QList<NewOperationData> placed = rows;
        for (NewOperationData& row : placed)
            row.accountId = account;
        const QList<qint64> ids = OperationTable::insertRows(db, placed, CurrencyTable::baseCurrency(db));
        if (!accountKey.isEmpty()) {
            SettingsTable::set(
                db, SettingKeys::importAccounts,
                ImportAccounts::remembered(SettingsTable::get(db, SettingKeys::importAccounts).value_or(QString()),
                                           accountKey, account));
        }
        transaction.commit();
        return ids;
    });
}
