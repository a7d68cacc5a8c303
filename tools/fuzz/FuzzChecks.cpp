#include "FuzzChecks.h"

#include "import/ImportPlanner.h"
#include "models/OperationRules.h"

#include <cstdio>
#include <cstdlib>

namespace FuzzChecks {

void require(bool held, const char* what)
{
    if (held)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void checkPlan(const BankStatement& statement)
{
    Project project;
    project.id = 1;
    project.name = QStringLiteral("Основной проект");
    Category income;
    income.id = 1;
    income.name = QStringLiteral("Услуги");
    income.kind = OperationKind::Income;
    Category expense;
    expense.id = 2;
    expense.name = QStringLiteral("Прочее");
    expense.kind = OperationKind::Expense;
    const ImportPlanner::Reference reference{{project}, {income}, {expense}, QStringLiteral("771234567890")};
    const QList<ImportRule> rules{{QStringLiteral("аренда"), 1, 2, {}}};
    const QList<ImportPlanner::Existing> existing{
        {QDate(2025, 3, 3), OperationKind::Income, 1000, QStringLiteral("Оплата по счёту 1")}};

    const QList<ImportCandidate> plan = ImportPlanner::plan(statement, rules, reference, existing);
    require(plan.size() == statement.documents.size(), "one candidate per payment");
    for (const ImportCandidate& candidate : plan)
        require(
            !OperationRules::problem(ImportPlanner::operation(candidate, statement.documents.at(candidate.document))),
            "a planned row the ledger cannot hold");
}

QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace FuzzChecks
