#include "Operation.h"

#include "RowReader.h"

Operation Operation::fromMap(const QVariantMap& row)
{
    const RowReader r(row);
    return {r.requiredInt(QStringLiteral("id")),
            operationKindFromStorage(r.requiredText(QStringLiteral("operation_type"))),
            r.requiredNumber(QStringLiteral("amount")),
            r.requiredDate(QStringLiteral("operation_date")),
            r.requiredInt(QStringLiteral("project_id")),
            r.requiredText(QStringLiteral("project_name")),
            r.requiredInt(QStringLiteral("category_id")),
            r.requiredText(QStringLiteral("category_name")),
            r.textOr(QStringLiteral("currency_code"), QStringLiteral("RUB")),
            r.textOr(QStringLiteral("currency_symbol"), QStringLiteral("₽")),
            r.optionalInt(QStringLiteral("account_id")),
            r.optionalText(QStringLiteral("account_name")),
            payerTypeFromStorage(r.optionalText(QStringLiteral("payer_type"))),
            r.optionalText(QStringLiteral("description"))};
}
