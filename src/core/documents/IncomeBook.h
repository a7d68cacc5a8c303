#pragma once

#include "IncomeBookContribution.h"
#include "IncomeBookEntry.h"
#include "models/TaxRegime.h"

#include <QList>
#include <QMap>

// The book of incomes and expenses of one year under УСН (приказ Минфина России от 22.10.2012
// № 135н as amended by № 227н of 07.12.2016), in roubles.
struct IncomeBook
{
    struct Totals
    {
        double income = 0;
        double expense = 0;
    };

    int year = 0;
    TaxRegime regime = TaxRegime::Usn6;
    QString taxpayerName;
    QString inn;
    QString address; // "Адрес места жительства индивидуального предпринимателя"
    QString bankAccounts; // "Номера расчетных и иных счетов, открытых в учреждениях банков"
    QDate made;                                  // the day the book was made: the date of its codes box
    QList<IncomeBookEntry> entries;              // section I, in date order
    QList<IncomeBookContribution> contributions; // section IV under 6 %, in date order
    // Line 030 of the reference to section I: the minimum tax of the year before less the tax
    // computed in the ordinary way, when the minimum tax was paid; 0 when not or not known.
    double previousMinimumDifference = 0;
    // Section III (15 %): the losses of past years not yet carried at the start of the year, by the
    // year each arose in (lines 010–110), what the year's base took of them (130), and what is
    // carried on to the next year, its own loss included (150–250).
    QMap<int, double> lossesAtStart;
    double lossUsed = 0;
    QMap<int, double> lossesCarriedOn;

    // Section I's figures of quarter `quarter` (1..4), and from 1 January to its end.
    Totals quarter(int quarter) const;
    Totals upTo(int quarter) const;
    // Section IV's total of quarter `quarter` (1..4); a payment made after the year, for the
    // year, counts in the fourth, one made before it in the first.
    double contributionsIn(int quarter) const;
    // The quarter (1..4) whose totals a contribution counts in.
    int quarterOf(const IncomeBookContribution& contribution) const;

    // The reference to section I (15 %): 010 income, 020 expenses, 030 above, 040 the base,
    // 041 the loss.
    double base() const;
    double loss() const;

    // "Доходы" or "Доходы, уменьшенные на величину расходов".
    QString objectOfTaxation() const;
};
