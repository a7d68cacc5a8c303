// AppDatabase: tax settings, the yearly tax report and its file.

#include "AppDatabase.h"

#include "AppDatabaseRun.h"
#include "CurrencyTable.h"
#include "LedgerRows.h"
#include "SettingKeys.h"
#include "SettingsTable.h"
#include "SqlRows.h"
#include "TaxQueries.h"
#include "export/ExportFiles.h"
#include "format/NumberText.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxCalendar.h"
#include "tax/TaxCalendarCsv.h"
#include "tax/TaxReportCsv.h"

#include <SQLiteCpp/Statement.h>
#include <cmath>

namespace {

TaxSettings readTaxSettings(SQLite::Database& db)
{
    TaxSettings settings;
    settings.regime = taxRegimeFromStorage(SettingsTable::get(db, SettingKeys::taxRegime));
    settings.npdBonusRemaining =
        SettingsTable::doubleSetting(db, SettingKeys::npdBonusRemaining, TaxSettings::defaultNpdBonusRemaining);
    settings.ipInsuranceFixed =
        SettingsTable::doubleSetting(db, SettingKeys::ipInsuranceFixed, TaxSettings::defaultIpInsuranceFixed);
    settings.npdLimit = SettingsTable::doubleSetting(db, SettingKeys::npdLimit, TaxSettings::defaultNpdLimit);
    settings.usnLimit = SettingsTable::doubleSetting(db, SettingKeys::usnLimit, TaxSettings::defaultUsnLimit);
    return settings;
}

// The year's operations in date order, each converted into the base currency. A damaged row
// fails the report rather than counting wrong.
QList<TaxRow> readYear(SQLite::Database& db, int year, const Currency& base)
{
    LedgerRows::requireDatedRows(db);
    SQLite::Statement query(db, TaxQueries::yearSql().toStdString());
    SqlRows::bindAll(query, {CurrencyTable::baseCodeParameter(base), QStringLiteral("%1-01-01").arg(year),
                             QStringLiteral("%1-01-01").arg(year + 1)});
    QList<TaxRow> rows;
    while (query.executeStep()) {
        const QVariantMap row = SqlRows::toMap(query);
        const qint64 id = row.value(QStringLiteral("id")).toLongLong();
        LedgerRows::amount(id, row.value(QStringLiteral("amount")));
        const QDate date = LedgerRows::date(id, row.value(QStringLiteral("operation_date")));
        if (date.year() != year) // sorts into the year as text, but names another day
            LedgerRows::fail(id, QStringLiteral("operation_date"));
        const QVariant payer = row.value(QStringLiteral("payer_type"));
        rows.append(
            {operationKindFromStorage(row.value(QStringLiteral("operation_type")).toString()) == OperationKind::Income,
             date.month(), row.value(QStringLiteral("amount_in_base")).toDouble(),
             payerTypeFromStorage(payer.isNull() ? std::nullopt : std::optional(payer.toString()))});
    }
    return rows;
}

void requireReportYear(int year)
{
    if (year < 1 || year > 9998)
        throw AppError(QStringLiteral("Год должен быть от 1 до 9998"));
}

TaxReport computeReport(SQLite::Database& db, int year)
{
    requireReportYear(year);
    const TaxSettings settings = readTaxSettings(db);
    const Currency base = CurrencyTable::baseCurrency(db);
    return TaxCalculator::compute(year, settings, readYear(db, year, base), base.symbol);
}

} // namespace

QFuture<TaxSettings> AppDatabase::getTaxSettings()
{
    return _run([](SQLite::Database& db) { return readTaxSettings(db); });
}

QFuture<void> AppDatabase::saveTaxSettings(const TaxSettings& settings)
{
    return _run([settings](SQLite::Database& db) {
        for (double value :
             {settings.npdBonusRemaining, settings.ipInsuranceFixed, settings.npdLimit, settings.usnLimit})
            if (!std::isfinite(value))
                throw AppError(QStringLiteral("Суммы в настройках налога должны быть числами"));
        SettingsTable::set(db, SettingKeys::taxRegime, toStorage(settings.regime));
        SettingsTable::set(db, SettingKeys::npdEnabled,
                           settings.regime == TaxRegime::Npd ? QStringLiteral("1") : QStringLiteral("0"));
        SettingsTable::set(db, SettingKeys::npdBonusRemaining, numberText(settings.npdBonusRemaining));
        SettingsTable::set(db, SettingKeys::ipInsuranceFixed, numberText(settings.ipInsuranceFixed));
        SettingsTable::set(db, SettingKeys::npdLimit, numberText(settings.npdLimit));
        SettingsTable::set(db, SettingKeys::usnLimit, numberText(settings.usnLimit));
    });
}

QFuture<TaxReport> AppDatabase::getTaxReport(int year)
{
    return _run([year](SQLite::Database& db) { return computeReport(db, year); });
}

QFuture<QList<TaxPayment>> AppDatabase::getTaxCalendar(int year)
{
    return _run(
        [year](SQLite::Database& db) { return TaxCalendar::compute(computeReport(db, year), readTaxSettings(db)); });
}

QFuture<QString> AppDatabase::exportTaxCalendarCsv(int year)
{
    return _run([year](SQLite::Database& db) {
        const TaxReport report = computeReport(db, year);
        return ExportFiles::writeToExports(
            TaxCalendarCsv::fileName(year),
            TaxCalendarCsv::content(report, TaxCalendar::compute(report, readTaxSettings(db))));
    });
}

QFuture<QString> AppDatabase::exportTaxReportCsv(int year)
{
    return _run([year](SQLite::Database& db) {
        return ExportFiles::writeToExports(TaxReportCsv::fileName(year),
                                           TaxReportCsv::content(computeReport(db, year)));
    });
}
