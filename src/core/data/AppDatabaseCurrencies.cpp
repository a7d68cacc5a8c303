// AppDatabase: currencies, the base currency and conversion.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/Clock.h"
#include "data/SettingKeys.h"
#include "data/SqlRows.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/OperationRatesTable.h"
#include "data/tables/SettingsTable.h"
#include "models/CurrencyRules.h"

#include <SQLiteCpp/Statement.h>

namespace {
QString nowText()
{
    return Clock::now().toString(Qt::ISODateWithMs);
}

void requireUsableRate(double rate)
{
    if (!CurrencyRules::isRateUsable(rate))
        throw AppError(CurrencyRules::rateRangeMessage());
}

void requireUsableSymbol(const QString& symbol)
{
    if (const std::optional<QString> problem = CurrencyRules::symbolProblem(symbol))
        throw AppError(*problem);
}
} // namespace

QFuture<QList<Currency>> AppDatabase::getCurrencies()
{
    return _run([](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT * FROM currencies ORDER BY code ASC");
        return SqlRows::readRecords<Currency>(query);
    });
}

QFuture<QMap<QString, double>> AppDatabase::getRubRates()
{
    return _run([](SQLite::Database& db) {
        const Currency base = CurrencyTable::baseCurrency(db);
        QMap<QString, double> rates;
        SQLite::Statement query(db, "SELECT code FROM currencies");
        while (query.executeStep()) {
            const QString code = QString::fromStdString(query.getColumn(0).getString());
            rates.insert(code, OperationRatesTable::currentRate(db, code, base));
        }
        return rates;
    });
}

QFuture<Currency> AppDatabase::getBaseCurrency()
{
    return _run([](SQLite::Database& db) { return CurrencyTable::baseCurrency(db); });
}

QFuture<void> AppDatabase::setBaseCurrency(const QString& code)
{
    return _run([code](SQLite::Database& db) { SettingsTable::set(db, SettingKeys::baseCurrency, code); });
}

QFuture<double> AppDatabase::convertToBase(const QString& code, double amount)
{
    return _run([code, amount](SQLite::Database& db) { return CurrencyTable::convert(db, code, amount); });
}

QFuture<qint64> AppDatabase::addCurrency(const CurrencyInput& input)
{
    return _run([input](SQLite::Database& db) -> qint64 {
        const QString code = CurrencyRules::normalizedCode(input.code);
        if (!CurrencyRules::isCodeValid(code))
            throw AppError(QStringLiteral("Код валюты должен состоять из трёх символов"));
        requireUsableRate(input.rateToBase);
        requireUsableSymbol(input.symbol);
        SQLite::Statement query(db, "INSERT INTO currencies (code, name, symbol, rate_to_base, is_active, updated_at) "
                                    "VALUES (?, ?, ?, ?, ?, ?)");
        SqlRows::bindAll(query, {code, input.name.trimmed(), input.symbol.trimmed(), input.rateToBase,
                                 input.isActive ? 1 : 0, nowText()});
        query.exec();
        return db.getLastInsertRowid();
    });
}

QFuture<int> AppDatabase::updateCurrency(const QString& code, const CurrencyInput& input)
{
    return _run([code, input](SQLite::Database& db) {
        requireUsableRate(input.rateToBase);
        requireUsableSymbol(input.symbol);
        SQLite::Statement query(db, "UPDATE currencies SET name = ?, symbol = ?, rate_to_base = ?, is_active = ?, "
                                    "updated_at = ? WHERE code = ?");
        SqlRows::bindAll(query, {input.name.trimmed(), input.symbol.trimmed(), input.rateToBase, input.isActive ? 1 : 0,
                                 nowText(), code});
        return query.exec();
    });
}

QFuture<int> AppDatabase::deleteCurrency(const QString& code)
{
    return _run([code](SQLite::Database& db) {
        if (code == CurrencyTable::baseCurrency(db).code)
            throw AppError(QStringLiteral("Базовую валюту нельзя удалить"));
        // Accounts count as uses too: deleting their currency would drop them from every list.
        SQLite::Statement uses(db, "SELECT (SELECT COUNT(*) FROM operations WHERE currency_code = ?1)"
                                   " + (SELECT COUNT(*) FROM recurring_operations WHERE currency_code = ?1)"
                                   " + (SELECT COUNT(*) FROM accounts WHERE currency_code = ?1)");
        SqlRows::bindAll(uses, {code});
        const bool used = SqlRows::_firstIntValue(uses).value_or(0) > 0;
        SQLite::Statement change(db, used ? "UPDATE currencies SET is_active = 0 WHERE code = ?"
                                          : "DELETE FROM currencies WHERE code = ?");
        SqlRows::bindAll(change, {code});
        return change.exec();
    });
}
