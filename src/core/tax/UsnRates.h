#pragma once

#include "models/TaxRegime.h"

#include <QMap>
#include <QString>
#include <optional>

// The regional УСН rates the user set, by year and regime, as kept in the setting usn_rates:
// {"2026": {"usn_6": {"rate": 4, "basis": "0001.0002.0003"}}, ...}. A year and regime without
// an entry use the general rate.
class UsnRates
{
public:
    struct Rate
    {
        double percent = 0;
        QString basis; // the regional law's article, point and subpoint (lines 124 / 264)
    };
    using ByYear = QMap<int, QMap<QString, Rate>>;

    // НК РФ ст. 346.20 п. 1 and the first paragraph of п. 2: 6 % of the income, 15 % of the
    // income less the expenses, in percent.
    static double generalPercent(TaxRegime regime);
    // What a region may set: from 0 (the tax holidays of ст. 346.20 п. 4) to the general rate.
    static std::optional<QString> problem(TaxRegime regime, double percent);
    static constexpr int basisLimit = 100;

    // Every stored rate; a damaged value gives nothing (and the general rates apply).
    static std::optional<ByYear> parse(const QString& json);
    static QString toJson(const ByYear& rates);
};
