#include "RecurringOperation.h"

#include "RecurringSchedule.h"
#include "RowReader.h"

RecurringOperation RecurringOperation::fromMap(const QVariantMap& row)
{
    const RowReader r(row);
    return {r.requiredInt(QStringLiteral("id")),
            operationKindFromStorage(r.requiredText(QStringLiteral("operation_type"))),
            r.requiredNumber(QStringLiteral("amount")),
            RecurringSchedule::clampedDay(r.requiredInt(QStringLiteral("day_of_month"))),
            r.activeFlag(QStringLiteral("is_active")),
            r.requiredInt(QStringLiteral("project_id")),
            r.requiredText(QStringLiteral("project_name")),
            r.requiredInt(QStringLiteral("category_id")),
            r.requiredText(QStringLiteral("category_name")),
            r.textOr(QStringLiteral("currency_code"), QStringLiteral("RUB")),
            r.textOr(QStringLiteral("currency_symbol"), QStringLiteral("₽")),
            r.optionalText(QStringLiteral("description"))};
}

NewRecurringOperationData RecurringOperation::data() const
{
    return {kind, amount, dayOfMonth, projectId, categoryId, currencyCode, isActive, description.value_or(QString())};
}
