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
    // Each reporting period's tax on its cumulative figures, less the advances already due.
    QList<TaxPayment> payments;
    const bool six = report.regime == TaxRegime::Usn6;
    double income = 0;
    double expense = 0;
    double advances = 0;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        for (int month = 3 * quarter - 2; month <= 3 * quarter; ++month) {
            income += report.months[month - 1].income;
            expense += report.months[month - 1].expense;
        }
        // A sole trader without employees reduces each period's 6 % by the year's contributions.
        const double periodTax =
            six ? std::max(0.0, income * usn6Rate - std::max(0.0, TaxCalculator::_insurance(
                                                                      income, settings.ipInsuranceFixed, report.year)))
                : std::max(0.0, income - expense) * usn15Rate;
        const double advance = std::max(0.0, periodTax - advances);
        advances += advance;
        const QDate month(report.year, 3 * quarter + 1, 1);
        payments << payment(month.addDays(24), "usn_notice", periodName(quarter, report.year), 0);
        payments << payment(month.addDays(27), "usn_advance", periodName(quarter, report.year), advance);
    }
    // The year's tax (with the minimum tax under 15 %) less the advances.
    payments << payment(QDate(report.year + 1, 4, 28), "usn_tax", QString::number(report.year) + QStringLiteral(" год"),
                        std::max(0.0, report.taxPayable - advances));
    return payments;
}

void TaxCalendar::_contributions(QList<TaxPayment>& payments, const TaxReport& report, const TaxSettings& settings)
{
    const QString year = QString::number(report.year) + QStringLiteral(" год");
    const double fixed = std::max(0.0, settings.ipInsuranceFixed);
    if (fixed > 0)
        payments << payment(QDate(report.year, 12, 28), "contributions_fixed", year, fixed);
    const double onePercent = std::max(0.0, report.insurancePaid - fixed);
    if (onePercent > 0)
        payments << payment(QDate(report.year + 1, 7, 1), "contributions_1pct", year, onePercent);
}
