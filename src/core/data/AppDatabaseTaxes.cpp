// AppDatabase: tax settings, the yearly tax report and its file.

#include "AppDatabase.h"

#include "AppDatabaseRun.h"
#include "CurrencyTable.h"
#include "SettingKeys.h"
#include "SettingsTable.h"
#include "SqlRows.h"
#include "format/NumberText.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxReportCsv.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <SQLiteCpp/Statement.h>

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

// The year's operations in date order, each converted into the base currency.
QList<TaxRow> readYear(SQLite::Database& db, int year, const Currency& base)
{
    const QString sql = QStringLiteral("SELECT o.operation_type, o.operation_date, o.payer_type, %1 AS amount "
                                       "FROM operations o %2 "
                                       "WHERE o.operation_date >= ? AND o.operation_date < ? "
                                       "ORDER BY o.operation_date ASC, o.id ASC")
                            .arg(CurrencyTable::amountInBase(QStringLiteral("o.amount")),
                                 CurrencyTable::conversionJoins(QStringLiteral("o.currency_code")));
    SQLite::Statement query(db, sql.toStdString());
    SqlRows::bindAll(query, {CurrencyTable::baseCodeParameter(base), QStringLiteral("%1-01-01").arg(year),
                             QStringLiteral("%1-01-01").arg(year + 1)});
    QList<TaxRow> rows;
    while (query.executeStep()) {
        const QVariantMap row = SqlRows::toMap(query);
        const QString date = row.value(QStringLiteral("operation_date")).toString();
        const QString type = row.value(QStringLiteral("operation_type")).toString();
        const QVariant payer = row.value(QStringLiteral("payer_type"));
        const int month = date.mid(5, 2).toInt(); // the stored form: year-MM-dd
        if (month < 1 || month > 12)
            throw AppError(QStringLiteral("Некорректные данные в базе: поле operation_date"));
        rows.append({operationKindFromStorage(type) == OperationKind::Income, month,
                     row.value(QStringLiteral("amount")).toDouble(),
                     payerTypeFromStorage(payer.isNull() ? std::nullopt : std::optional(payer.toString()))});
    }
    return rows;
}

TaxReport computeReport(SQLite::Database& db, int year)
{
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

QFuture<QString> AppDatabase::exportTaxReportCsv(int year)
{
    return _run([year](SQLite::Database& db) {
        const QByteArray content = TaxReportCsv::content(computeReport(db, year));
        const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        const QString folder = documents.filePath(QStringLiteral("exports"));
        if (!QDir().mkpath(folder))
            throw AppError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(folder)));
        const QString path = QDir(folder).filePath(TaxReportCsv::fileName(year));
        // Written aside and renamed into place: a failed write leaves no partial file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
            throw AppError(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(path)));
        return QDir::toNativeSeparators(path);
    });
}
