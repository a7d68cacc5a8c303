#pragma once

#include "models/PayerType.h"
#include "models/TaxReport.h"
#include "models/TaxSettings.h"

#include <QList>
#include <optional>

// One operation of the year as the computation sees it, already in the base currency.
struct TaxRow
{
    bool isIncome = false;
    int month = 1;
    double amount = 0;
    std::optional<PayerType> payer;
    int day = 1;
};

// Computes the year's report from its operations in date order. Pure: no database, no clock.
class TaxCalculator
{
public:
    // Under УСН 15 % `carry` is what the years before brought into `year` (UsnLosses).
    static TaxReport compute(int year, const TaxSettings& settings, const QList<TaxRow>& rows,
                             const QString& currencySymbol, const UsnCarry& carry = {});
    // The sole trader's contributions of `year`: the fixed part plus 1 % of the base above
    // 300 000 (income under УСН 6 %, income less expenses under УСН 15 %, НК РФ ст. 430 п. 9),
    // the 1 % part capped by that year's legal maximum.
    static double _insurance(double base, double fixed, int year);
    // The fixed contributions of `year`: none before the sole trader was registered or after the
    // business ended, and in the year of registration or deregistration only for the part of the
    // year the business lasted (НК РФ ст. 430 пп. 3, 5), to the kopeck. A negative figure counts
    // as none.
    static double fixedContributions(const TaxSettings& settings, int year);
    // НПД: the share of an income the deduction can take (the rate less the reduced rate).
    static double npdDeductionShare(std::optional<PayerType> payer);
    // The base of the 1 % contribution of the regime.
    static double onePercentBase(TaxRegime regime, double income, double expense);

private:
    static void _computeNpd(TaxReport& report, const TaxSettings& settings, const QList<TaxRow>& rows);
    static void _computeUsn6(TaxReport& report, const TaxSettings& settings);
    static void _computeUsn15(TaxReport& report, const TaxSettings& settings);
    // Where УСН ended within the year: no monthly tax after it, and the note says from when.
    static void _endUsn(TaxReport& report, const TaxSettings& settings);
};
