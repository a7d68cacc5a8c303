#include "TaxCalendar.h"

#include "TaxCalculator.h"
#include "TaxDeadlines.h"
#include "UsnDeclaration.h"
#include "UsnEnd.h"
#include "format/AppFormat.h"

#include <algorithm>

namespace {
TaxPayment payment(QDate deadline, const char* kind, const QString& period, double amount, const QString& code)
{
    return {TaxDeadlines::nextWorkingDay(deadline), QString::fromLatin1(kind), period, amount, code, {}, 0};
}

// The reporting periods of УСН: the first quarter, the half-year and nine months.
QString periodName(int quarter, int year)
{
    static const char16_t* const names[] = {u"1 квартал", u"полугодие", u"9 месяцев"};
    return QString::fromUtf16(names[quarter - 1]) + QLatin1Char(' ') + QString::number(year);
}

QString periodCode(int quarter, int year)
{
    static const char* const codes[] = {"Q1", "H1", "9M"};
    return QStringLiteral("%1-%2").arg(year).arg(QLatin1String(codes[quarter - 1]));
}
} // namespace

QList<TaxPayment> TaxCalendar::compute(const TaxReport& report, const TaxSettings& settings)
{
    QList<TaxPayment> payments;
    switch (report.regime) {
    case TaxRegime::None:
        return payments;
    case TaxRegime::Npd:
        payments = _npd(report, settings);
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

QList<TaxPayment> TaxCalendar::_npd(const TaxReport& report, const TaxSettings& settings)
{
    // Each month's tax is due on the 28th of the next (422-ФЗ ст. 11 ч. 4); one under 100 ₽ is
    // added to the next month's (ст. 11 ч. 3). The first tax period runs from the registration to
    // the end of the next month (ст. 9 ч. 2), so the month of registration waits for the next one.
    // What December carries is due with January's tax, on 28 February.
    const QDate registered = settings.registrationDate;
    const int firstMonth = registered.isValid() && registered.year() == report.year ? registered.month() : 0;
    QList<TaxPayment> payments;
    double carried = 0;
    for (const MonthlyTaxReport& month : report.months) {
        const double due = carried + month.tax;
        if (due <= 0)
            continue;
        const bool waits = due < npdMinimumPayment || month.month == firstMonth;
        if (waits && month.month < 12) {
            carried = due;
            continue;
        }
        carried = 0;
        const QDate first(report.year, month.month, 1);
        QString period = getMonthName(month.month) + QLatin1Char(' ') + QString::number(report.year);
        if (waits)
            period += QStringLiteral(" (с налогом за январь)");
        payments << payment(first.addMonths(waits ? 2 : 1).addDays(27), "npd", period, due,
                            first.toString(QStringLiteral("yyyy-MM")));
    }
    return payments;
}

QList<TaxPayment> TaxCalendar::_usn(const TaxReport& report, const TaxSettings& settings)
{
    // The advances and the year's tax as the declaration has them: a period whose tax fell below
    // the advances before it reduces them, and the year's line is below zero when the advances
    // were more than the year's tax (НК РФ ст. 346.21 пп. 3–5).
    QList<TaxPayment> payments;
    const UsnDeclaration declaration = UsnDeclaration::of(report, settings);
    const std::optional<UsnEnd> end = UsnEnd::of(report, settings);
    if (end && end->lastMonth == 0)
        return payments; // the business ended in a year before: nothing of this one is УСН's
    for (int quarter = 1; quarter <= 3 && declaration.periodEnded(quarter - 1); ++quarter) {
        const QDate month(report.year, 3 * quarter + 1, 1);
        const QString code = periodCode(quarter, report.year);
        payments << payment(month.addDays(24), "usn_notice", periodName(quarter, report.year), 0, code);
        payments << payment(month.addDays(27), "usn_advance", periodName(quarter, report.year),
                            declaration.advances[quarter - 1], code);
    }
    const QString year = QString::number(report.year) + QStringLiteral(" год");
    const QString code = QString::number(report.year);
    // ст. 346.21 п. 7 and ст. 346.23 п. 1 пп. 2: after a whole year the tax by 28 April and a sole
    // trader's declaration by 25 April of the next year; earlier where УСН ended (UsnEnd).
    payments << payment(end ? end->taxDue : QDate(report.year + 1, 4, 28), "usn_tax", year, declaration.yearDue, code);
    payments << payment(end ? end->declarationDue : QDate(report.year + 1, 4, 25), "usn_declaration", year, 0, code);
    return payments;
}

void TaxCalendar::_contributions(QList<TaxPayment>& payments, const TaxReport& report, const TaxSettings& settings)
{
    const QString year = QString::number(report.year) + QStringLiteral(" год");
    const QString code = QString::number(report.year);
    const double fixed = TaxCalculator::fixedContributions(settings, report.year);
    // НК РФ ст. 432 п. 2: the fixed part by 31 December up to 2024, by 28 December from 2025
    // (389-ФЗ of 31.07.2023); the 1 % part by 1 July of the next year. п. 5: when the business
    // ends, both within 15 calendar days of the deregistration.
    const QDate deregistered = settings.deregistrationDate;
    const bool ended = deregistered.isValid() && deregistered.year() == report.year;
    const QDate fixedDue = ended ? deregistered.addDays(15) : QDate(report.year, 12, report.year <= 2024 ? 31 : 28);
    if (fixed > 0)
        payments << payment(fixedDue, "contributions_fixed", year, fixed, code);
    const double onePercent = std::max(0.0, report.insurancePaid - fixed);
    if (onePercent > 0)
        payments << payment(ended ? fixedDue : QDate(report.year + 1, 7, 1), "contributions_1pct", year, onePercent,
                            code);
}

std::optional<TaxPayment> TaxCalendar::nextPayment(const QList<TaxPayment>& payments, QDate today)
{
    for (const TaxPayment& payment : payments) {
        if (payment.isPayable() && payment.left() > 0)
            return payment;
    }
    for (const TaxPayment& payment : payments) {
        if (payment.isNotice() && payment.dueDate >= today)
            return payment;
    }
    return std::nullopt;
}
