#include "TaxCalculator.h"

#include "LegalTaxFigures.h"
#include "UsnEnd.h"
#include "UsnPeriods.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double npdIndividualRate = 0.04;         // 422-ФЗ ст. 10 п. 1
constexpr double npdLegalEntityRate = 0.06;        // 422-ФЗ ст. 10 п. 2
constexpr double npdIndividualReducedRate = 0.03;  // 422-ФЗ ст. 12 п. 2 пп. 1: the deduction's rates
constexpr double npdLegalEntityReducedRate = 0.04; // 422-ФЗ ст. 12 п. 2 пп. 2
constexpr double insuranceThreshold = 300000;
constexpr double insuranceVariableRate = 0.01;
constexpr double maxLimitUsedPercent = 999;
} // namespace

double TaxCalculator::npdDeductionShare(std::optional<PayerType> payer)
{
    return payer == PayerType::LegalEntity ? npdLegalEntityRate - npdLegalEntityReducedRate
                                           : npdIndividualRate - npdIndividualReducedRate;
}

double TaxCalculator::_insurance(double base, double fixed, int year)
{
    double variable = std::max(0.0, base - insuranceThreshold) * insuranceVariableRate;
    // The law caps the 1 % part; a year before the legal table keeps the uncapped rule.
    if (const std::optional<LegalTaxFigures> figures = legalTaxFigures(year); figures && figures->onePercentCap)
        variable = std::min(variable, *figures->onePercentCap);
    return fixed + variable;
}

double TaxCalculator::fixedContributions(const TaxSettings& settings, int year)
{
    const double fixed = std::max(0.0, settings.ipInsuranceFixed);
    const QDate registered = settings.registrationDate;
    const QDate deregistered = settings.deregistrationDate;
    if ((registered.isValid() && registered.year() > year) || (deregistered.isValid() && deregistered.year() < year))
        return 0;
    // НК РФ ст. 430 п. 3: in the year of registration the full months after the month of
    // registration, and of that month the days from the registration day (counted) to its end.
    // п. 5: in the year the business ends the full months before the month of deregistration,
    // and of that month the days up to the deregistration day, that day counted.
    const QDate from = registered.isValid() && registered.year() == year ? registered : QDate(year, 1, 1);
    const QDate to = deregistered.isValid() && deregistered.year() == year ? deregistered : QDate(year, 12, 31);
    if (to < from)
        return 0;
    if (from == QDate(year, 1, 1) && to == QDate(year, 12, 31))
        return fixed;
    double months = 0;
    for (int month = from.month(); month <= to.month(); ++month) {
        const QDate first(year, month, 1);
        const int firstDay = month == from.month() ? from.day() : 1;
        const int lastDay = month == to.month() ? to.day() : first.daysInMonth();
        months += double(lastDay - firstDay + 1) / first.daysInMonth();
    }
    return std::round(fixed * months / 12 * 100) / 100;
}

double TaxCalculator::onePercentBase(TaxRegime regime, double income, double expense)
{
    // ст. 430 п. 9: under "доходы минус расходы" the income less the expenses (without the
    // contributions themselves).
    return regime == TaxRegime::Usn15 ? income - expense : income;
}

TaxReport TaxCalculator::compute(int year, const TaxSettings& settings, const QList<TaxRow>& rows,
                                 const QString& currencySymbol, const UsnCarry& carry)
{
    TaxReport report;
    report.year = year;
    report.regime = settings.regime;
    report.currencySymbol = currencySymbol;
    if (settings.regime == TaxRegime::Usn15)
        report.usnCarry = carry;
    for (int month = 1; month <= 12; ++month)
        report.months.append({month, 0, 0, 0});
    for (const TaxRow& row : rows) {
        MonthlyTaxReport& month = report.months[row.month - 1];
        (row.isIncome ? month.income : month.expense) += row.amount;
    }
    for (const MonthlyTaxReport& month : report.months) {
        report.income += month.income;
        report.expense += month.expense;
    }
    report.bonusRemaining = settings.npdBonusRemaining;

    switch (settings.regime) {
    case TaxRegime::None:
        report.note = QStringLiteral("Выберите налоговый режим, чтобы увидеть расчёт.");
        break;
    case TaxRegime::Npd:
        _computeNpd(report, settings, rows);
        break;
    case TaxRegime::Usn6:
        _computeUsn6(report, settings);
        break;
    case TaxRegime::Usn15:
        _computeUsn15(report, settings);
        break;
    }
    if (report.limit > 0)
        report.limitUsedPercent = std::clamp(report.income / report.limit * 100, 0.0, maxLimitUsedPercent);
    return report;
}

void TaxCalculator::_computeNpd(TaxReport& report, const TaxSettings& settings, const QList<TaxRow>& rows)
{
    report.limit = settings.npdLimit;
    // A negative stored deduction means none is left.
    double deductionLeft = std::max(0.0, settings.npdBonusRemaining);
    double fromIndividuals = 0;
    double fromLegalEntities = 0;
    for (const TaxRow& row : rows) {
        if (!row.isIncome)
            continue;
        // 422-ФЗ ст. 4 ч. 2 п. 8: past the year's limit the income is not НПД's; the receipt that
        // passes it counts up to the limit.
        const double counted = std::clamp(report.limit - fromIndividuals - fromLegalEntities, 0.0, row.amount);
        if (counted < row.amount && !report.npdRightLostOn)
            report.npdRightLostOn = QDate(report.year, row.month, 1).addDays(row.day - 1);
        const bool legalEntity = row.payer == PayerType::LegalEntity;
        const double rate = legalEntity ? npdLegalEntityRate : npdIndividualRate;
        const double reduced = legalEntity ? npdLegalEntityReducedRate : npdIndividualReducedRate;
        const double deduction = std::clamp((rate - reduced) * counted, 0.0, deductionLeft);
        const double tax = rate * counted - deduction;
        deductionLeft -= deduction;
        report.months[row.month - 1].tax += tax;
        report.taxPayable += tax;
        (legalEntity ? fromLegalEntities : fromIndividuals) += counted;
    }
    report.taxBase = fromIndividuals + fromLegalEntities;
    report.bonusRemaining = deductionLeft;
    report.note = QStringLiteral("НПД: 4% с физлиц, 6% с юрлиц/ИП. Вычет уменьшает ставки до 3% и 4%.");
    if (report.npdRightLostOn)
        report.note = QStringLiteral("Доходы превысили лимит НПД %1: право на НПД утрачено, НПД посчитан с "
                                     "доходов до лимита. Доход сверх него облагается НДФЛ 13 %, а у ИП — по "
                                     "режиму, на который он перейдёт в течение 20 дней (422-ФЗ ст. 15 ч. 4); "
                                     "Brevink его не считает.")
                          .arg(report.npdRightLostOn->toString(QStringLiteral("dd.MM.yyyy")));
}

void TaxCalculator::_computeUsn6(TaxReport& report, const TaxSettings& settings)
{
    report.limit = settings.usnLimit;
    const UsnPeriod year = UsnPeriods::compute(report, settings)[3];
    report.insurancePaid = year.contributions();
    report.taxPayable = year.tax;
    report.taxBase = year.income;
    for (MonthlyTaxReport& month : report.months)
        month.tax = month.income * UsnPeriods::rate(settings);
    report.note = QStringLiteral("УСН 6%: налог с доходов уменьшен на страховые взносы без работников.");
    _endUsn(report, settings);
}

void TaxCalculator::_computeUsn15(TaxReport& report, const TaxSettings& settings)
{
    report.limit = settings.usnLimit;
    const UsnPeriod year = UsnPeriods::compute(report, settings)[3];
    report.insurancePaid = year.contributions();
    report.expense += report.insurancePaid + year.earlierMinimumTax;
    report.taxBase = year.base;
    report.taxPayable = UsnPeriods::yearTax(report, year);
    for (MonthlyTaxReport& month : report.months)
        month.tax = std::max(0.0, month.income - month.expense) * UsnPeriods::rate(settings);
    report.note = QStringLiteral("УСН 15%: страховые взносы входят в расходы, минимум 1% от доходов.");
    _endUsn(report, settings);
}

void TaxCalculator::_endUsn(TaxReport& report, const TaxSettings& settings)
{
    const std::optional<UsnEnd> end = UsnEnd::of(report, settings);
    if (!end)
        return;
    for (MonthlyTaxReport& month : report.months)
        if (month.month > end->lastMonth)
            month.tax = 0;
    const QString lastDay = end->lastDay.toString(QStringLiteral("dd.MM.yyyy"));
    if (end->reason == UsnEnd::Reason::BusinessEnded) {
        report.note = QStringLiteral("Деятельность прекращена %1: УСН считается по этот день.").arg(lastDay);
        return;
    }
    report.usnRightLostFrom = end->lastDay.addDays(1);
    report.note = QStringLiteral("Доходы превысили лимит: право на УСН утрачено с %1. УСН считается по %2; "
                                 "доходы с %1 облагаются по общей системе (НДФЛ и НДС), Brevink их не считает.")
                      .arg(report.usnRightLostFrom->toString(QStringLiteral("dd.MM.yyyy")), lastDay);
}
