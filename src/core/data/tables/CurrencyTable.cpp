#include "CurrencyTable.h"

#include "data/SettingKeys.h"
#include "data/SqlRows.h"
#include "data/tables/SettingsTable.h"
#include "models/CurrencyRules.h"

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

Currency CurrencyTable::ruble(SQLite::Database& db)
{
    SQLite::Statement query(db, "SELECT * FROM currencies WHERE code = 'RUB' LIMIT 1");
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
    const QString rowRate = CurrencyRules::usableRateSql(QStringLiteral("row_rate.rate_to_base"));
    const QString baseRate = CurrencyRules::usableRateSql(QStringLiteral("base_rate.rate_to_base"));
    return QStringLiteral("(%1 * COALESCE(%2, %3, 1.0) / COALESCE(%3, 1.0))").arg(amountExpr, rowRate, baseRate);
}

QString CurrencyTable::amountInTarget(const QString& amountExpr)
{
    const QString rowRate = CurrencyRules::usableRateSql(QStringLiteral("row_rate.rate_to_base"));
    const QString baseRate = CurrencyRules::usableRateSql(QStringLiteral("base_rate.rate_to_base"));
    const QString targetRate = CurrencyRules::usableRateSql(QStringLiteral("target_rate.rate_to_base"));
    return QStringLiteral("(%1 * COALESCE(%2, %3, 1.0) / COALESCE(%4, 1.0))")
        .arg(amountExpr, rowRate, baseRate, targetRate);
}

QString CurrencyTable::targetJoin()
{
    return QStringLiteral(" LEFT JOIN currencies target_rate ON target_rate.code = ? ");
}

double CurrencyTable::toBase(double amount, std::optional<double> rowRate, const Currency& base)
{
    const auto usable = [](std::optional<double> rate) {
        return rate && CurrencyRules::isRateUsable(*rate) ? rate : std::nullopt;
    };
    const double baseRate = usable(base.rateToBase).value_or(1.0);
    return amount * usable(rowRate).value_or(baseRate) / baseRate;
}

QVariant CurrencyTable::baseCodeParameter(const Currency& base)
{
    // The built-in rouble stands for a base that is not in the table: join nothing, rate 1.
    return base.id == 0 ? QVariant() : QVariant(base.code);
}

double CurrencyTable::convert(SQLite::Database& db, const QString& code, double amount)
{
    const Currency base = baseCurrency(db);
    if (code == base.code)
        return amount;
    SQLite::Statement query(db, "SELECT rate_to_base FROM currencies WHERE code = ? LIMIT 1");
    SqlRows::bindAll(query, {code});
    if (!query.executeStep())
        return amount;
    return toBase(amount, query.getColumn(0).getDouble(), base);
}
