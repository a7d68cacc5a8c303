#include "CurrencyTable.h"

#include "SettingKeys.h"
#include "SettingsTable.h"
#include "SqlRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

Currency CurrencyTable::baseCurrency(SQLite::Database& db)
{
    const QString code = SettingsTable::get(db, SettingKeys::baseCurrency).value_or(QStringLiteral("RUB"));
    SQLite::Statement query(db, "SELECT * FROM currencies WHERE code = ? LIMIT 1");
    SqlRows::bindAll(query, {code});
    if (query.executeStep())
        return Currency::fromMap(SqlRows::toMap(query));
    return builtInRuble();
}

Currency CurrencyTable::builtInRuble()
{
    return {0, QStringLiteral("RUB"), QStringLiteral("Российский рубль"), QStringLiteral("₽"), 1.0, true};
}

QString CurrencyTable::conversionJoins(const QString& codeExpr)
{
    return QStringLiteral(" LEFT JOIN currencies row_rate ON row_rate.code = %1"
                          " LEFT JOIN currencies base_rate ON base_rate.code = ? ")
        .arg(codeExpr);
}

QString CurrencyTable::amountInBase(const QString& amountExpr)
{
    return QStringLiteral("(%1 * COALESCE(row_rate.rate_to_base, base_rate.rate_to_base, 1.0)"
                          " / COALESCE(base_rate.rate_to_base, 1.0))")
        .arg(amountExpr);
}

QVariant CurrencyTable::baseCodeParameter(const Currency& base)
{
    // The built-in rouble stands for a base that is not in the table: join nothing, rate 1.
    return base.id == 0 ? QVariant() : QVariant(base.code);
}
