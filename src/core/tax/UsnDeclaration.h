#pragma once

#include "UsnDeclarationLine.h"
#include "UsnPeriods.h"

#include <QDate>
#include <QList>
#include <array>

// The figures of a year's УСН declaration (the form of приказ ФНС России № ЕД-7-3/1017@ for 2025
// on; the line codes are those of the earlier forms too), computed from the periods the tax report
// and the calendar use, so the three can never disagree.
struct UsnDeclaration
{
    int year = 0;
    TaxRegime regime = TaxRegime::None;
    double ratePercent = 0; // the year's rate: lines 120–123 / 260–263
    QString rateBasis;      // a region's lower rate: its law, line 124 / 264
    std::array<UsnPeriod, 4> periods;
    // What each reporting period adds to the advances computed before it: above 0 to pay (lines
    // 020, 040, 070), below 0 to reduce them (lines 050, 080).
    std::array<double, 3> advances{};
    // The year's tax (under 15 % the minimum tax when that is more) less the three advances: above
    // 0 to pay (line 100, or 120 for the minimum tax), below 0 to reduce (line 110).
    double yearDue = 0;
    bool minimumTaxApplies = false; // 15 %: the minimum tax is more than the computed tax
    // The last day under УСН where it ended within the year (UsnEnd), else none: a reporting
    // period that did not end by then has no advance and no figures of its own; the year's lines
    // hold what УСН covered.
    QDate lastDay;

    // Whether reporting period `period` (0..2; 3 is the year) ended under УСН.
    bool periodEnded(int period) const;

    // Nothing for a year under НПД or without a regime.
    static UsnDeclaration of(const TaxReport& report, const TaxSettings& settings);
    // The lines in the form's order: section 1.1 then 2.1.1 under 6 %, 1.2 then 2.2 under 15 %.
    // `oktmo` goes into lines 010, 030, 060 and 090.
    QList<UsnDeclarationLine> lines(const QString& oktmo) const;

private:
    QList<UsnDeclarationLine> _section1(const QString& oktmo) const;
    QList<UsnDeclarationLine> _section211() const;
    QList<UsnDeclarationLine> _section22() const;
    // Lines `first`..`first + 3` with one figure of each period.
    QList<UsnDeclarationLine> _cumulative(const QString& section, int first, const QString& label,
                                          double (*figure)(const UsnPeriod&)) const;
    // The fixed part and the 1 % of a period's contributions, shown apart from 2025 on.
    QList<UsnDeclarationLine> _rates(const QString& section, int first) const;
    QList<UsnDeclarationLine> _contributionParts(const QString& section, const UsnPeriod& period) const;
};
