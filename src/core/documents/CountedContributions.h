#pragma once

#include "IncomeBookContribution.h"
#include "tax/UsnDeclaration.h"

#include <QList>

// The sole trader's own contributions of a year as the declaration counts them, for the book of
// incomes and expenses, so that the book and the declaration tell the same story: each part once,
// in the reporting period it is first counted in, dated that period's last day (the practice of
// the ФНС letter of 11.11.2024 № СД-4-3/12849@). The fixed part counts whole from the first
// quarter (НК РФ ст. 346.21 п. 3.1 under 6 %, ст. 346.16 п. 1 пп. 7 and ст. 346.17 п. 2 пп. 3
// under 15 %); the 1 % grows (under 15 % it may also shrink) with each period's base, so each
// period brings what it changed. The 1 % of a year belongs to that year, never to the year it is
// paid in (letter of 12.11.2024 № СД-4-3/12916@). Where УСН ended within the year the last row is
// dated its last day.
class CountedContributions
{
public:
    static QList<IncomeBookContribution> of(const UsnDeclaration& declaration);
};
