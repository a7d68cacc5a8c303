#include "TaxCalendar.h"

#include "TaxCalculator.h"
#include "TaxDeadlines.h"
#include "format/AppFormat.h"

#include <algorithm>

namespace {
constexpr double usn6Rate = 0.06;
constexpr double usn15Rate = 0.15;

TaxPayment payment(QDate deadline, const char* kind, const QString& period, double amount)
{
    return {TaxDeadlines::nextWorkingDay(deadline), QString::fromLatin1(kind), period, amount};
}

// The reporting periods of УСН: the first quarter, the half-year and nine months.
QString periodName(int quarter, int year)
{
    static const char16_t* const names[] = {u"1 квартал", u"полугодие", u"9 месяцев"};
    return QString::fromUtf16(names[quarter - 1]) + QLatin1Char(' ') + QString::number(year);
}
} // namespace

QList<TaxPayment> TaxCalendar::compute(const TaxReport& report, const TaxSettings& settings)
{
    QList<TaxPayment> payments;
    switch (report.regime) {
    case TaxRegime::None:
        return payments;
    case TaxRegime::Npd:
        payments = _npd(report);
        break;
    case TaxRegime::Usn6:
    case TaxRegime::Usn15:
        payments = _usn(report, settings);
        _contributions(payments, report, settings);
        break;
    }
    std::stable_sort(payments.begin(), payments.end(),
                     [](const TaxPayment& a, const TaxPayment& b) { return a.dueDate < b.dueDate; });
    return payments;
}

QList<TaxPayment> TaxCalendar::_npd(const TaxReport& report)
{
    // Each month's tax is due on the 28th of the next; one under 100 ₽ waits for the next month.
    // December's is shown whatever its size, so the year adds up.
    QList<TaxPayment> payments;
    double carried = 0;
    for (const MonthlyTaxReport& month : report.months) {
        const double due = carried + month.tax;
        if (due <= 0)
            continue;
        if (due < npdMinimumPayment && month.month < 12) {
            carried = due;
            continue;
        }
        carried = 0;
        payments << payment(QDate(report.year, month.month, 1).addMonths(1).addDays(27), "npd",
                            getMonthName(month.month) + QLatin1Char(' ') + QString::number(report.year), due);
    }
    return payments;
}

QList<TaxPayment> TaxCalendar::_usn(const TaxReport& report, const TaxSettings& settings)
{
    // Each reporting period's tax on its cumulative figures, less the advances already due. The
    // contributions of the year count from the first quarter on, before they are paid (НК РФ
    // ст. 346.21 п. 3.1 under 6 %, ст. 346.16 п. 1 пп. 7 under 15 %): the year's fixed part and
    // the 1 % of the period's base over 300 000.
    QList<TaxPayment> payments;
    const double fixed = TaxCalculator::fixedContributions(settings, report.year);
    double income = 0;
    double expense = 0;
    double advances = 0;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        for (int month = 3 * quarter - 2; month <= 3 * quarter; ++month) {
            income += report.months[month - 1].income;
            expense += report.months[month - 1].expense;
        }
        const double contributions = TaxCalculator::_insurance(
            TaxCalculator::onePercentBase(report.regime, income, expense), fixed, report.year);
        const double periodTax = report.regime == TaxRegime::Usn6
                                     ? std::max(0.0, income * usn6Rate - contributions)
                                     : std::max(0.0, income - expense - contributions) * usn15Rate;
        const double advance = std::max(0.0, periodTax - advances);
        advances += advance;
        const QDate month(report.year, 3 * quarter + 1, 1);
        payments << payment(month.addDays(24), "usn_notice", periodName(quarter, report.year), 0);
        payments << payment(month.addDays(27), "usn_advance", periodName(quarter, report.year), advance);
    }
    // The year's tax (with the minimum tax under 15 %) less the advances: below zero when the
    // advances were more than the year's tax, which then reduces what is due (ст. 346.21 п. 5).
    const QString year = QString::number(report.year) + QStringLiteral(" год");
    payments << payment(QDate(report.year + 1, 4, 28), "usn_tax", year, report.taxPayable - advances);
    // ст. 346.23 п. 1 пп. 2: a sole trader's declaration is due by 25 April of the next year.
    payments << payment(QDate(report.year + 1, 4, 25), "usn_declaration", year, 0);
    return payments;
}

void TaxCalendar::_contributions(QList<TaxPayment>& payments, const TaxReport& report, const TaxSettings& settings)
{
    const QString year = QString::number(report.year) + QStringLiteral(" год");
    const double fixed = TaxCalculator::fixedContributions(settings, report.year);
    // НК РФ ст. 432 п. 2: the fixed part by 31 December up to 2024, by 28 December from 2025
    // (389-ФЗ of 31.07.2023); the 1 % part by 1 July of the next year.
    const int fixedDay = report.year <= 2024 ? 31 : 28;
    if (fixed > 0)
        payments << payment(QDate(report.year, 12, fixedDay), "contributions_fixed", year, fixed);
    const double onePercent = std::max(0.0, report.insurancePaid - fixed);
    if (onePercent > 0)
        payments << payment(QDate(report.year + 1, 7, 1), "contributions_1pct", year, onePercent);
}
