#pragma once

#include "TaxRegime.h"

// The user's tax settings; the defaults are those used for a missing or unreadable setting.
struct TaxSettings
{
    static constexpr double defaultNpdBonusRemaining = 10000;
    static constexpr double defaultIpInsuranceFixed = 53658;
    static constexpr double defaultNpdLimit = 2400000;
    static constexpr double defaultUsnLimit = 265800000;

    TaxRegime regime = TaxRegime::None;
    double npdBonusRemaining = defaultNpdBonusRemaining;
    double ipInsuranceFixed = defaultIpInsuranceFixed;
    double npdLimit = defaultNpdLimit;
    double usnLimit = defaultUsnLimit;
};
