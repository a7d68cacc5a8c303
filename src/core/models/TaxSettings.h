#pragma once

#include "TaxRegime.h"

#include <QDate>
#include <QString>
#include <optional>

// The user's tax settings as they apply to one year; the defaults are those used for a missing
// or unreadable setting of a year the legal table does not cover.
struct TaxSettings
{
    static constexpr double defaultNpdBonusRemaining = 10000;
    static constexpr double defaultIpInsuranceFixed = 53658;
    static constexpr double defaultNpdLimit = 2400000;
    static constexpr double defaultUsnLimit = 265800000;

    TaxRegime regime = TaxRegime::None;
    double npdBonusRemaining = defaultNpdBonusRemaining;
    // The figures of `year`: the user's own for it, else the law's.
    double ipInsuranceFixed = defaultIpInsuranceFixed;
    double npdLimit = defaultNpdLimit;
    double usnLimit = defaultUsnLimit;
    int year = 0;
    bool figuresByUser = false; // the user saved the figures of `year` (else they are the law's)
    QDate registrationDate;     // the sole trader's registration, when given
    QDate deregistrationDate;   // the end of the business (the sole trader's deregistration), when given
    // УСН: the year's rate in percent where a regional law lowers it (nothing: the general rate),
    // and the law's article, point and subpoint for the declaration.
    std::optional<double> usnRatePercent;
    QString usnRateBasis;
    // УСН 15 %: the loss of `year` as the user declared it, for a year the ledger does not hold;
    // 0 when none was entered (the ledger's own loss counts).
    double usnLossEntered = 0;
    // For the book of incomes and expenses and the declaration; empty until given.
    QString taxpayerName;
    QString inn;
    QString oktmo;
};
