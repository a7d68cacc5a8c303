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
};

// Computes the year's report from its operations in date order. Pure: no database, no clock.
class TaxCalculator
{
public:
    static TaxReport compute(int year, const TaxSettings& settings, const QList<TaxRow>& rows,
                             const QString& currencySymbol);
    // The sole trader's contributions of `year`: the fixed part plus 1 % of income above
    // 300 000, the 1 % part capped by that year's legal maximum where it is known.
    static double _insurance(double income, double fixed, int year);

private:
    static void _computeNpd(TaxReport& report, const TaxSettings& settings, const QList<TaxRow>& rows);
    static void _computeUsn6(TaxReport& report, const TaxSettings& settings);
    static void _computeUsn15(TaxReport& report, const TaxSettings& settings);
};
