#include "TaxCalculator.h"

#include "LegalTaxFigures.h"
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
    if (!registered.isValid() || registered.year() < year)
        return fixed;
    if (registered.year() > year)
        return 0;
    // НК РФ ст. 430 п. 3: the full months after the month of registration, and of that month the
    // days from the registration day (counted) to its end.
    const double months =
        12 - registered.month() + double(registered.daysInMonth() - registered.day() + 1) / registered.daysInMonth();
    return std::round(fixed * months / 12 * 100) / 100;
}

double TaxCalculator::onePercentBase(TaxRegime regime, double income, double expense)
{
    // ст. 430 п. 9: under "доходы минус расходы" the income less the expenses (without the
    // contributions themselves).
    return regime == TaxRegime::Usn15 ? income - expense : income;
}

TaxReport TaxCalculator::compute(int year, const TaxSettings& settings, const QList<TaxRow>& rows,
                                 const QString& currencySymbol)
{
    TaxReport report;
    report.year = year;
    report.regime = settings.regime;
    report.currencySymbol = currencySymbol;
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
        const bool legalEntity = row.payer == PayerType::LegalEntity;
        const double rate = legalEntity ? npdLegalEntityRate : npdIndividualRate;
        const double reduced = legalEntity ? npdLegalEntityReducedRate : npdIndividualReducedRate;
        const double deduction = std::clamp((rate - reduced) * row.amount, 0.0, deductionLeft);
        const double tax = rate * row.amount - deduction;
        deductionLeft -= deduction;
        report.months[row.month - 1].tax += tax;
        report.taxPayable += tax;
        (legalEntity ? fromLegalEntities : fromIndividuals) += row.amount;
    }
    report.taxBase = fromIndividuals + fromLegalEntities;
    report.bonusRemaining = deductionLeft;
    report.note = QStringLiteral("НПД: 4% с физлиц, 6% с юрлиц/ИП. Вычет уменьшает ставки до 3% и 4%.");
}

void TaxCalculator::_computeUsn6(TaxReport& report, const TaxSettings& settings)
{
    report.limit = settings.usnLimit;
    const UsnPeriod year = UsnPeriods::compute(report, settings)[3];
    report.insurancePaid = year.contributions();
    report.taxPayable = year.tax;
    report.taxBase = report.income;
    for (MonthlyTaxReport& month : report.months)
        month.tax = month.income * UsnPeriods::rate(settings);
    report.note = QStringLiteral("УСН 6%: налог с доходов уменьшен на страховые взносы без работников.");
}

void TaxCalculator::_computeUsn15(TaxReport& report, const TaxSettings& settings)
{
    report.limit = settings.usnLimit;
    const UsnPeriod year = UsnPeriods::compute(report, settings)[3];
    report.insurancePaid = year.contributions();
    report.expense += report.insurancePaid;
    report.taxBase = year.base;
    report.taxPayable = UsnPeriods::yearTax(report, year);
    for (MonthlyTaxReport& month : report.months)
        month.tax = std::max(0.0, month.income - month.expense) * UsnPeriods::rate(settings);
    report.note = QStringLiteral("УСН 15%: страховые взносы входят в расходы, минимум 1% от доходов.");
}
