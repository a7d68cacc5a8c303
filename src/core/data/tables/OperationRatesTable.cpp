#include "OperationRatesTable.h"

#include "async/AppError.h"
#include "data/SqlRows.h"
#include "data/tables/CurrencyTable.h"
#include "models/OperationRules.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cmath>

namespace {
const QString rouble = QStringLiteral("RUB");
} // namespace

void OperationRatesTable::write(SQLite::Database& db, qint64 operationId, const NewOperationData& data,
                                const Currency& base)
{
    if (data.currencyCode == rouble) {
        remove(db, operationId);
        return;
    }
    const double rate = data.rubRate.value_or(currentRate(db, data.currencyCode, base));
    if (const std::optional<QString> why = OperationRules::rubRateProblem(rate))
        throw AppError(*why);
    restore(db, operationId, rate);
}

std::optional<double> OperationRatesTable::read(SQLite::Database& db, qint64 operationId)
{
    SQLite::Statement query(db, "SELECT rub_rate FROM operation_rates WHERE operation_id = ?");
    SqlRows::bindAll(query, {operationId});
    if (!query.executeStep())
        return std::nullopt;
    return query.getColumn(0).getDouble();
}

void OperationRatesTable::restore(SQLite::Database& db, qint64 operationId, std::optional<double> rate)
{
    if (!rate) {
        remove(db, operationId);
        return;
    }
    SQLite::Statement query(db, "INSERT OR REPLACE INTO operation_rates (operation_id, rub_rate) VALUES (?, ?)");
    SqlRows::bindAll(query, {operationId, *rate});
    query.exec();
}

void OperationRatesTable::remove(SQLite::Database& db, qint64 operationId)
{
    SQLite::Statement query(db, "DELETE FROM operation_rates WHERE operation_id = ?");
    SqlRows::bindAll(query, {operationId});
    query.exec();
}

double OperationRatesTable::currentRate(SQLite::Database& db, const QString& code, const Currency& base)
{
    // One unit, by the conversion every reader uses.
    const QString sql =
        QStringLiteral("SELECT %1 FROM (SELECT ? AS code) one %2 %3")
            .arg(CurrencyTable::amountInTarget(QStringLiteral("1.0")),
                 CurrencyTable::conversionJoins(QStringLiteral("one.code")), CurrencyTable::targetJoin());
    SQLite::Statement query(db, sql.toStdString());
    SqlRows::bindAll(query, {code, CurrencyTable::baseCodeParameter(base),
                             CurrencyTable::baseCodeParameter(CurrencyTable::ruble(db))});
    return query.executeStep() ? query.getColumn(0).getDouble() : 1.0;
}

void OperationRatesTable::fillMissing(SQLite::Database& db, const Currency& base)
{
    // A row without a code is in the base currency, which may itself not be the rouble.
    const QString sql =
        QStringLiteral("INSERT OR IGNORE INTO operation_rates (operation_id, rub_rate) SELECT o.id, %1 FROM "
                       "operations o %2 %3 WHERE COALESCE(o.currency_code, ?) != 'RUB'")
            .arg(CurrencyTable::amountInTarget(QStringLiteral("1.0")),
                 CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")), CurrencyTable::targetJoin());
    SQLite::Statement query(db, sql.toStdString());
    SqlRows::bindAll(query, {CurrencyTable::baseCodeParameter(base),
                             CurrencyTable::baseCodeParameter(CurrencyTable::ruble(db)), base.code});
    query.exec();
}

QString OperationRatesTable::amountInRoubles()
{
    return QStringLiteral("COALESCE(o.amount * own_rate.rub_rate, %1)")
        .arg(CurrencyTable::amountInTarget(QStringLiteral("o.amount")));
}

QString OperationRatesTable::join()
{
    return QStringLiteral(" LEFT JOIN operation_rates own_rate ON own_rate.operation_id = o.id ");
}
