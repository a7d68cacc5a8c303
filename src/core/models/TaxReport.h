#pragma once

#include "MonthlyTaxReport.h"
#include "TaxRegime.h"
#include "UsnCarry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The tax of one calendar year, in the base currency.
struct TaxReport
{
    int year = 0;
    TaxRegime regime = TaxRegime::None;
    double income = 0;
    double expense = 0; // under УСН 15 % including the contributions
    double taxBase = 0;
    double taxPayable = 0;
    double limit = 0; // 0 when no regime applies
    double limitUsedPercent = 0;
    double bonusRemaining = 0;
    double insurancePaid = 0;
    QString note;
    QList<MonthlyTaxReport> months; // always twelve, January first
    QString currencySymbol;
    // Under УСН the income of the year before, for НДС; none when it could not be read.
    std::optional<double> previousYearIncome;
    // Under УСН the first day without the right to it when the year's income passed the limit.
    std::optional<QDate> usnRightLostFrom;
    // Under НПД the day the year's income passed the limit: the income above it is not НПД's.
    std::optional<QDate> npdRightLostOn;
    // Under УСН 15 % what the years before carried into this one.
    UsnCarry usnCarry;
};
