#include "TaxYearReader.h"

#include "async/AppError.h"
#include "async/AppLog.h"
#include "data/SettingKeys.h"
#include "data/SqlRows.h"
#include "data/readers/LedgerRows.h"
#include "data/readers/RawQuery.h"
#include "data/readers/StoredCells.h"
#include "data/readers/TaxQueries.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/SettingsTable.h"
#include "data/tables/TaxSettingsTable.h"
#include "models/OperationKind.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxCalendar.h"
#include "tax/TaxPaymentMarks.h"
#include "tax/UsnLosses.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace {

// One row of the year's query: id, kind, date, payer, amount, amount in roubles.
TaxRow taxRow(sqlite3_stmt* row, int year)
{
    const qint64 id = sqlite3_column_int64(row, 0);
    const std::optional<OperationKind> kind = StoredCells::kind(row, 1);
    if (!kind)
        LedgerRows::fail(id, QStringLiteral("operation_type"));
    const QDate date = StoredCells::date(row, 2);
    // A date of another year sorts into this one as text, but names another day.
    if (!date.isValid() || date.year() != year)
        LedgerRows::fail(id, QStringLiteral("operation_date"));
    const int payerType = sqlite3_column_type(row, 3);
    if (payerType != SQLITE_NULL && payerType != SQLITE_TEXT)
        LedgerRows::fail(id, QStringLiteral("payer_type"));
    const int amountType = sqlite3_column_type(row, 4);
    if ((amountType != SQLITE_INTEGER && amountType != SQLITE_FLOAT) || !std::isfinite(sqlite3_column_double(row, 4)))
        LedgerRows::fail(id, QStringLiteral("amount"));
    return {*kind == OperationKind::Income, date.month(), sqlite3_column_double(row, 5), StoredCells::payer(row, 3),
            date.day()};
}

// The year's operations in date order, each converted into the base currency. A damaged row
// fails the report rather than counting wrong.
QList<TaxRow> readYear(SQLite::Database& db, int year, const Currency& ruble)
{
    LedgerRows::requireDatedRows(db);
    QList<TaxRow> rows;
    // Stepped through the C API: the home page reads two years each time it opens.
    const QList<QVariant> parameters{CurrencyTable::baseCodeParameter(CurrencyTable::baseCurrency(db)),
                                     CurrencyTable::baseCodeParameter(ruble), QStringLiteral("%1-01-01").arg(year),
                                     QStringLiteral("%1-01-01").arg(year + 1)};
    RawQuery::each(db, TaxQueries::yearSql(), parameters,
                   [&rows, year](sqlite3_stmt* row) { rows.append(taxRow(row, year)); });
    return rows;
}

double incomeOf(const QList<TaxRow>& rows)
{
    double income = 0;
    for (const TaxRow& row : rows)
        income += row.isIncome ? row.amount : 0;
    return income;
}

// НПД: the deduction of 10 000 ₽ is given once, not once a year (422-ФЗ ст. 12 пп. 1–3): each
// income takes what it allows of what the incomes before left. The stored figure is what was
// left when the ledger began (or at the registration, when given). What is left never comes
// back, so the incomes are read oldest first only until it is used up.
double npdDeductionLeft(SQLite::Database& db, int year, const TaxSettings& settings, const Currency& ruble)
{
    double left = std::max(0.0, settings.npdBonusRemaining);
    if (left <= 0)
        return 0;
    const QString from =
        settings.registrationDate.isValid() ? settings.registrationDate.toString(Qt::ISODate) : QString();
    RawQuery::until(
        db, TaxQueries::npdIncomesSql(),
        {CurrencyTable::baseCodeParameter(CurrencyTable::baseCurrency(db)), CurrencyTable::baseCodeParameter(ruble),
         from, QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0'))},
        [&left](sqlite3_stmt* row) {
            const bool firm = sqlite3_column_int(row, 0) != 0;
            const double allowed =
                std::max(0.0, sqlite3_column_double(row, 1)) *
                TaxCalculator::npdDeductionShare(firm ? std::optional(PayerType::LegalEntity) : std::nullopt);
            left -= std::min(left, allowed);
            return left > 0;
        });
    return left;
}

// Every month's sums before `year` as rows of its year, one per month and kind. A damaged kind or
// date fails with the group's first row.
QMap<int, QList<TaxRow>> monthTotalsBefore(SQLite::Database& db, int year, const Currency& ruble)
{
    LedgerRows::requireDatedRows(db);
    LedgerRows::requireFiniteAmounts(db);
    QMap<int, QList<TaxRow>> years;
    RawQuery::each(
        db, TaxQueries::monthTotalsSql(),
        {QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0')),
         CurrencyTable::baseCodeParameter(CurrencyTable::baseCurrency(db)), CurrencyTable::baseCodeParameter(ruble)},
        [&years](sqlite3_stmt* row) {
            const int rowYear = sqlite3_column_int(row, 0);
            const int month = sqlite3_column_int(row, 1);
            const qint64 first = sqlite3_column_int64(row, 5);
            if (sqlite3_column_int(row, 3) == 0)
                LedgerRows::fail(first, QStringLiteral("operation_type"));
            if (rowYear < 1 || month < 1 || month > 12)
                LedgerRows::fail(first, QStringLiteral("operation_date"));
            years[rowYear].append({sqlite3_column_int(row, 2) != 0, month, sqlite3_column_double(row, 4), {}});
        });
    return years;
}

// УСН 15 %: what `report`'s year carries on. The minimum tax counts in the next year's expenses
// once it is paid (НК РФ ст. 346.18 п. 6: "уплаченного минимального налога"): the year's tax is
// marked paid in full.
UsnCarry carriedOn(SQLite::Database& db, const TaxReport& report, const TaxSettings& settings,
                   const QMap<int, double>& entered)
{
    UsnCarry carry = UsnLosses::next(report, settings, entered);
    if (carry.minimumTaxDifference > 0) {
        QList<TaxPayment> payments = TaxCalendar::compute(report, settings);
        TaxPaymentMarks::apply(payments, report.year, TaxYearReader::marks(db));
        const bool paid = std::any_of(payments.begin(), payments.end(), [](const TaxPayment& payment) {
            return payment.kind == QLatin1String("usn_tax") && payment.isPaid();
        });
        if (!paid)
            carry.minimumTaxDifference = 0;
    }
    return carry;
}

// УСН 15 %: what the years before `year` carry into it, each year computed as its own report is
// from its months' sums, oldest first, from the first year of the ledger or of a loss the user
// entered. A year before the ledger brings only the loss entered for it.
UsnCarry usnCarryInto(SQLite::Database& db, int year, const Currency& ruble)
{
    const QMap<int, double> entered = TaxSettingsTable::enteredLosses(db);
    const QMap<int, QList<TaxRow>> years = monthTotalsBefore(db, year, ruble);
    const int ledgerFrom = years.isEmpty() ? year : years.firstKey();
    const int from = std::min(ledgerFrom, entered.isEmpty() ? year : entered.firstKey());
    UsnCarry carry;
    for (int past = std::max(from, year - 100); past < year; ++past) {
        if (past < ledgerFrom) {
            carry = UsnLosses::nextEntered(past, carry, entered);
            continue;
        }
        const TaxSettings settings = TaxSettingsTable::read(db, past);
        const TaxReport report = TaxCalculator::compute(past, settings, years.value(past), ruble.symbol, carry);
        carry = carriedOn(db, report, settings, entered);
    }
    return carry;
}

// The year's report from its rows; under НПД with the deduction the years before left, under
// УСН 15 % with what they carried, when not given.
TaxReport computed(SQLite::Database& db, int year, const QList<TaxRow>& rows, const Currency& ruble,
                   std::optional<double> deductionLeft = std::nullopt, std::optional<UsnCarry> carry = std::nullopt)
{
    TaxSettings settings = TaxSettingsTable::read(db, year);
    if (settings.regime == TaxRegime::Npd)
        settings.npdBonusRemaining = deductionLeft ? *deductionLeft : npdDeductionLeft(db, year, settings, ruble);
    if (settings.regime == TaxRegime::Usn15 && !carry)
        carry = usnCarryInto(db, year, ruble);
    return TaxCalculator::compute(year, settings, rows, ruble.symbol, carry.value_or(UsnCarry()));
}

bool isUsn(TaxRegime regime)
{
    return regime == TaxRegime::Usn6 || regime == TaxRegime::Usn15;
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
    // Taxes are in roubles whatever the base currency the rest of the application shows.
    const Currency ruble = CurrencyTable::ruble(db);
    TaxReport report = computed(db, year, readYear(db, year, ruble), ruble);
    // Under УСН the income of the year before decides whether НДС is due from 1 January. A damaged
    // row of that year fails its own report, not this one: here it only leaves the question open.
    if (isUsn(report.regime) && year > 1) {
        try {
            report.previousYearIncome = incomeOf(readYear(db, year - 1, ruble));
        } catch (const AppError& error) {
            qCWarning(appLog) << "The income of" << year - 1 << "is unknown for НДС:" << error.message();
        }
    }
    return report;
}

std::pair<TaxReport, TaxReport> TaxYearReader::reportWithLastYear(SQLite::Database& db, int year)
{
    requireYear(year - 1);
    requireYear(year);
    const Currency ruble = CurrencyTable::ruble(db);
    const QList<TaxRow> lastYearRows = readYear(db, year - 1, ruble);
    const TaxReport lastYear = computed(db, year - 1, lastYearRows, ruble);
    // Under НПД the deduction last year left is where this year starts; under УСН 15 % what it
    // carried on.
    std::optional<UsnCarry> carry;
    if (lastYear.regime == TaxRegime::Usn15)
        carry = carriedOn(db, lastYear, TaxSettingsTable::read(db, year - 1), TaxSettingsTable::enteredLosses(db));
    TaxReport report = computed(db, year, readYear(db, year, ruble), ruble, lastYear.bonusRemaining, carry);
    if (isUsn(report.regime))
        report.previousYearIncome = incomeOf(lastYearRows);
    return {report, lastYear};
}

UsnCarry TaxYearReader::usnCarriedOn(SQLite::Database& db, const TaxReport& report)
{
    return carriedOn(db, report, TaxSettingsTable::read(db, report.year), TaxSettingsTable::enteredLosses(db));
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
