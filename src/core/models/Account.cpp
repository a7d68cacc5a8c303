#include "Account.h"

#include "RowReader.h"

Account Account::fromMap(const QVariantMap& row)
{
    const RowReader r(row);
    return {r.requiredInt(QStringLiteral("id")),
            r.requiredText(QStringLiteral("name")),
            r.requiredText(QStringLiteral("currency_code")),
            r.requiredNumber(QStringLiteral("initial_balance")),
            r.activeFlag(QStringLiteral("is_active")),
            r.textOr(QStringLiteral("currency_symbol"), QString())};
}
