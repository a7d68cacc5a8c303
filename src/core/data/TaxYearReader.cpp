#include "TaxYearReader.h"

#include "CurrencyTable.h"
#include "LedgerRows.h"
#include "SettingKeys.h"
#include "SettingsTable.h"
#include "SqlRows.h"
#include "TaxQueries.h"
#include "TaxSettingsTable.h"
#include "async/AppError.h"
#include "async/AppLog.h"
#include "models/OperationKind.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxCalendar.h"
#include "tax/TaxPaymentMarks.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace {

// The year's operations in date order, each converted into the base currency. A damaged row
// fails the report rather than counting wrong.
QList<TaxRow> readYear(SQLite::Database& db, int year, const Currency& ruble)
{
    LedgerRows::requireDatedRows(db);
    SQLite::Statement query(db, TaxQueries::yearSql().toStdString());
    SqlRows::bindAll(query, {CurrencyTable::baseCodeParameter(CurrencyTable::baseCurrency(db)),
                             CurrencyTable::baseCodeParameter(ruble), QStringLiteral("%1-01-01").arg(year),
                             QStringLiteral("%1-01-01").arg(year + 1)});
    QList<TaxRow> rows;
    // Cells by position (id, kind, date, payer, amount, amount in base), not by name: the home
    // page reads the year each time it opens.
    while (query.executeStep()) {
        const qint64 id = query.getColumn(0).getInt64();
        LedgerRows::amount(id, SqlRows::value(query, 4));
        const QDate date = LedgerRows::date(id, SqlRows::value(query, 2));
        if (date.year() != year) // sorts into the year as text, but names another day
            LedgerRows::fail(id, QStringLiteral("operation_date"));
        const QVariant payer = SqlRows::value(query, 3);
        rows.append({operationKindFromStorage(SqlRows::value(query, 1).toString()) == OperationKind::Income,
                     date.month(), query.getColumn(5).getDouble(),
                     payerTypeFromStorage(payer.isNull() ? std::nullopt : std::optional(payer.toString()))});
    }
    return rows;
}

double incomeOf(const QList<TaxRow>& rows)
{
    double income = 0;
    for (const TaxRow& row : rows)
        income += row.isIncome ? row.amount : 0;
    return income;
}

} // namespace

void TaxYearReader::requireYear(int year)
{
    if (year < 1 || year > 9998)
        throw AppError(QStringLiteral("Год должен быть от 1 до 9998"));
}

TaxReport TaxYearReader::report(SQLite::Database& db, int year)
{
    requireYear(year);
    const TaxSettings settings = TaxSettingsTable::read(db, year);
    // Taxes are in roubles whatever the base currency the rest of the application shows.
    const Currency base = CurrencyTable::ruble(db);
    TaxReport report = TaxCalculator::compute(year, settings, readYear(db, year, base), base.symbol);
    // Under УСН the income of the year before decides whether НДС is due from 1 January. A damaged
    // row of that year fails its own report, not this one: here it only leaves the question open.
    if ((settings.regime == TaxRegime::Usn6 || settings.regime == TaxRegime::Usn15) && year > 1) {
        try {
            report.previousYearIncome = incomeOf(readYear(db, year - 1, base));
        } catch (const AppError& error) {
            qCWarning(appLog) << "The income of" << year - 1 << "is unknown for НДС:" << error.message();
        }
    }
    return report;
}

QList<TaxPaymentMark> TaxYearReader::marks(SQLite::Database& db)
{
    const std::optional<QString> json = SettingsTable::get(db, SettingKeys::taxPayments);
    if (!json)
        return {};
    const std::optional<QList<TaxPaymentMark>> marks = TaxPaymentMarks::parse(*json);
    if (!marks)
        qCWarning(appLog) << "The marks of tax payments are damaged and are ignored:" << *json;
    return marks.value_or(QList<TaxPaymentMark>());
}

QList<TaxPayment> TaxYearReader::calendar(SQLite::Database& db, int year, const TaxReport& report)
{
    QList<TaxPayment> payments = TaxCalendar::compute(report, TaxSettingsTable::read(db, year));
    TaxPaymentMarks::apply(payments, year, marks(db));
    return payments;
}
