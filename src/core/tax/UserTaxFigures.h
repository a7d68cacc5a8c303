#pragma once

#include <QMap>
#include <QString>
#include <optional>

// The figures of one year that the user may set on the tax settings page, as kept in the setting
// tax_year_figures: {"2026": {"ip_insurance_fixed": 57390, "npd_limit": 2400000,
// "usn_limit": 490500000}, ...}.
struct UserTaxFigures
{
    double ipInsuranceFixed = 0;
    double npdLimit = 0;
    double usnLimit = 0;

    // What a figure may be: the settings refuse anything else, and a stored one outside it (a
    // restored copy's) is damaged.
    static constexpr double maxFigure = 1e9;

    // Every year's figures; a damaged value (not JSON, a year or a figure that is not a number
    // from 0 to maxFigure) gives nothing.
    static std::optional<QMap<int, UserTaxFigures>> parse(const QString& json);
    static QString toJson(const QMap<int, UserTaxFigures>& byYear);
};
