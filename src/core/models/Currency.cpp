#include "Currency.h"

#include "RowReader.h"

Currency Currency::fromMap(const QVariantMap& row)
{
    const RowReader r(row);
    return {r.requiredInt(QStringLiteral("id")),
            r.requiredText(QStringLiteral("code")),
            r.requiredText(QStringLiteral("name")),
            r.requiredText(QStringLiteral("symbol")),
            r.requiredNumber(QStringLiteral("rate_to_base")),
            r.activeFlag(QStringLiteral("is_active"))};
}
