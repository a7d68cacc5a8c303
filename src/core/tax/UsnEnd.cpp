#include "UsnEnd.h"

namespace {
bool isUsn(TaxRegime regime)
{
    return regime == TaxRegime::Usn6 || regime == TaxRegime::Usn15;
}

QList<double> monthlyIncome(const TaxReport& report)
{
    QList<double> income;
    for (const MonthlyTaxReport& month : report.months)
        income << month.income;
    return income;
}

// The business ended on `deregistered`: the declaration by the 25th of the next month (НК РФ
// ст. 346.23 п. 2), the tax by the 28th of that month (ст. 346.21 п. 7).
UsnEnd businessEnded(QDate deregistered, int year)
{
    const QDate next = QDate(deregistered.year(), deregistered.month(), 1).addMonths(1);
    return {UsnEnd::Reason::BusinessEnded, deregistered, deregistered.year() < year ? 0 : deregistered.month(),
            next.addDays(24), next.addDays(27)};
}

// The right lost from `lostFrom`: the declaration by the 25th of the month after the quarter of
// the loss (НК РФ ст. 346.23 п. 3), the tax by the 28th of that month (ст. 346.21 п. 7).
UsnEnd rightLost(QDate lostFrom)
{
    const int quarterEnd = (lostFrom.month() - 1) / 3 * 3 + 3;
    const QDate next = QDate(lostFrom.year(), quarterEnd, 1).addMonths(1);
    return {UsnEnd::Reason::RightLost, lostFrom.addDays(-1), lostFrom.month() - 1, next.addDays(24), next.addDays(27)};
}
} // namespace

std::optional<QDate> UsnEnd::rightLostFrom(int year, double limit, const QList<double>& monthlyIncome)
{
    if (limit <= 0)
        return std::nullopt;
    double income = 0;
    for (int month = 0; month < monthlyIncome.size() && month < 12; ++month) {
        income += monthlyIncome[month];
        if (income <= limit)
            continue;
        // НК РФ ст. 346.13 п. 4: from 2025 (176-ФЗ of 12.07.2024) the right is lost from the 1st
        // of the month in which the income passed the limit; up to 2024 from the start of that
        // quarter.
        const int firstMonth = year >= 2025 ? month + 1 : month / 3 * 3 + 1;
        return QDate(year, firstMonth, 1);
    }
    return std::nullopt;
}

std::optional<UsnEnd> UsnEnd::of(const TaxReport& report, const TaxSettings& settings)
{
    if (!isUsn(report.regime))
        return std::nullopt;
    const QDate deregistered = settings.deregistrationDate;
    if (deregistered.isValid() && deregistered.year() < report.year)
        return businessEnded(deregistered, report.year);
    const std::optional<QDate> lost = rightLostFrom(report.year, settings.usnLimit, monthlyIncome(report));
    const bool endsThisYear = deregistered.isValid() && deregistered.year() == report.year;
    if (endsThisYear && (!lost || deregistered < *lost))
        return businessEnded(deregistered, report.year);
    if (lost)
        return rightLost(*lost);
    return std::nullopt;
}

int UsnEnd::lastMonthOf(const TaxReport& report, const TaxSettings& settings)
{
    const std::optional<UsnEnd> end = of(report, settings);
    return end ? end->lastMonth : 12;
}

QString UsnEnd::lossText(int year, std::optional<QDate> lostFrom)
{
    if (lostFrom)
        return QStringLiteral("Право на УСН утрачено с %1: доходы с этого дня облагаются по общей системе "
                              "(НДФЛ и НДС).")
            .arg(lostFrom->toString(QStringLiteral("dd.MM.yyyy")));
    return year >= 2025 ? QStringLiteral("При превышении лимита право на УСН утрачивается с 1-го числа месяца, в "
                                         "котором он превышен.")
                        : QStringLiteral("При превышении лимита право на УСН утрачивается с начала квартала, в "
                                         "котором он превышен.");
}
