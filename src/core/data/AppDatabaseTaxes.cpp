// AppDatabase: tax settings, the yearly tax report, the calendar with its marks of payment, the
// declaration's figures, the book of incomes and expenses and their files.

#include "data/AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/Clock.h"
#include "data/SettingKeys.h"
#include "data/readers/IncomeBookReader.h"
#include "data/readers/TaxYearReader.h"
#include "data/tables/SettingsTable.h"
#include "data/tables/TaxSettingsTable.h"
#include "documents/UsnDeclarationPdf.h"
#include "export/ExportFiles.h"
#include "tax/TaxCalendar.h"
#include "tax/TaxCalendarCsv.h"
#include "tax/TaxCalendarIcs.h"
#include "tax/TaxPaymentMarks.h"
#include "tax/TaxReportCsv.h"
#include "tax/TaxReportWorkbook.h"

#include <QDir>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cmath>

namespace {

void requireMark(const TaxPaymentMark& mark)
{
    TaxYearReader::requireYear(mark.year);
    if (!mark.date.isValid())
        throw AppError(QStringLiteral("Укажите дату оплаты"));
    if (!std::isfinite(mark.amount) || mark.amount <= 0)
        throw AppError(QStringLiteral("Сумма оплаты должна быть больше нуля"));
    if (mark.kind.isEmpty() || mark.period.isEmpty())
        throw AppError(QStringLiteral("Не указан платёж"));
}

} // namespace

QFuture<TaxSettings> AppDatabase::getTaxSettings(int year)
{
    return _run([year](SQLite::Database& db) {
        TaxYearReader::requireYear(year);
        return TaxSettingsTable::read(db, year);
    });
}

QFuture<void> AppDatabase::saveTaxSettings(const TaxSettings& settings)
{
    return _run([settings](SQLite::Database& db) { TaxSettingsTable::write(db, settings); });
}

QFuture<void> AppDatabase::answerRegimeQuestion(std::optional<TaxRegime> regime)
{
    return _run([regime](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        if (regime)
            TaxSettingsTable::writeRegime(db, *regime);
        SettingsTable::set(db, SettingKeys::regimeAsked, QStringLiteral("1"));
        transaction.commit();
    });
}

QFuture<TaxReport> AppDatabase::getTaxReport(int year)
{
    return _run([year](SQLite::Database& db) { return TaxYearReader::report(db, year); });
}

QFuture<QList<TaxPayment>> AppDatabase::getTaxCalendar(int year)
{
    return _run(
        [year](SQLite::Database& db) { return TaxYearReader::calendar(db, year, TaxYearReader::report(db, year)); });
}

QFuture<TaxOverview> AppDatabase::getTaxOverview(QDate today)
{
    return _run([today](SQLite::Database& db) {
        const int year = today.year();
        const TaxSettings settings = TaxSettingsTable::read(db, year);
        if (settings.regime == TaxRegime::None)
            return TaxOverview{TaxYearReader::report(db, year), std::nullopt};
        const auto [report, lastYear] = TaxYearReader::reportWithLastYear(db, year);
        // Last year's year-end payments (its December tax, its tax for the year, its 1 %) fall due
        // in this one.
        QList<TaxPayment> payments;
        for (const TaxPayment& payment : TaxYearReader::calendar(db, year - 1, lastYear)) {
            if (payment.dueDate.year() == year)
                payments << payment;
        }
        payments << TaxYearReader::calendar(db, year, report);
        std::stable_sort(payments.begin(), payments.end(),
                         [](const TaxPayment& a, const TaxPayment& b) { return a.dueDate < b.dueDate; });
        return TaxOverview{report, TaxCalendar::nextPayment(payments, today)};
    });
}

QFuture<void> AppDatabase::markTaxPayment(const TaxPaymentMark& mark)
{
    return _run([mark](SQLite::Database& db) {
        requireMark(mark);
        SettingsTable::set(db, SettingKeys::taxPayments,
                           TaxPaymentMarks::toJson(TaxPaymentMarks::with(TaxYearReader::marks(db), mark)));
    });
}

QFuture<void> AppDatabase::unmarkTaxPayment(const TaxPaymentMark& payment)
{
    return _run([payment](SQLite::Database& db) {
        SettingsTable::set(db, SettingKeys::taxPayments,
                           TaxPaymentMarks::toJson(TaxPaymentMarks::without(TaxYearReader::marks(db), payment)));
    });
}

QFuture<UsnDeclaration> AppDatabase::getUsnDeclaration(int year)
{
    return _run([year](SQLite::Database& db) {
        return UsnDeclaration::of(TaxYearReader::report(db, year), TaxSettingsTable::read(db, year));
    });
}

QFuture<QString> AppDatabase::exportTaxCalendarCsv(int year)
{
    return _run([year](SQLite::Database& db) {
        const TaxReport report = TaxYearReader::report(db, year);
        return ExportFiles::writeToExports(TaxCalendarCsv::fileName(year),
                                           TaxCalendarCsv::content(report, TaxYearReader::calendar(db, year, report)));
    });
}

QFuture<QString> AppDatabase::exportTaxCalendarIcs(int year)
{
    return _run([year](SQLite::Database& db) {
        const TaxReport report = TaxYearReader::report(db, year);
        return ExportFiles::writeToExports(TaxCalendarIcs::fileName(year),
                                           TaxCalendarIcs::content(year, TaxYearReader::calendar(db, year, report),
                                                                   report.currencySymbol, Clock::now()));
    });
}

QFuture<QString> AppDatabase::exportTaxReportCsv(int year)
{
    return _run([year](SQLite::Database& db) {
        return ExportFiles::writeToExports(TaxReportCsv::fileName(year),
                                           TaxReportCsv::content(TaxYearReader::report(db, year)));
    });
}

QFuture<QString> AppDatabase::exportTaxReportWorkbook(int year)
{
    return _run([year](SQLite::Database& db) {
        const TaxReport report = TaxYearReader::report(db, year);
        const QString path = ExportFiles::exportsPath(TaxReportWorkbook::fileName(year));
        TaxReportWorkbook::write(path, report, TaxYearReader::calendar(db, year, report));
        return QDir::toNativeSeparators(path);
    });
}

QFuture<void> AppDatabase::saveUsnDeclarationPdf(int year, const QString& path)
{
    return _run([year, path](SQLite::Database& db) {
        const TaxSettings settings = TaxSettingsTable::read(db, year);
        const UsnDeclaration declaration = UsnDeclaration::of(TaxYearReader::report(db, year), settings);
        if (declaration.lines({}).isEmpty())
            throw AppError(QStringLiteral("Декларацию УСН подают только на УСН"));
        UsnDeclarationPdf::write(declaration, settings, path);
    });
}

QFuture<IncomeBook> AppDatabase::getIncomeBook(int year)
{
    return _run([year](SQLite::Database& db) { return IncomeBookReader::read(db, year); });
}
