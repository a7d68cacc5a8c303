#pragma once

#include "models/TaxSettings.h"
#include "tax/UserTaxFigures.h"

#include <QMap>

namespace SQLite {
class Database;
}

// The tax settings in app_settings, on the worker's connection. The regime, the НПД deduction and
// the registration date hold for every year; the fixed contributions and the two limits belong
// to a year: the user's own for that year (tax_year_figures), else the law's. Files from before
// the figures had years keep them in ip_insurance_fixed, npd_limit and usn_limit, which then hold
// the current year's figures; the seed's texts there were never the user's.
class TaxSettingsTable
{
public:
    static TaxSettings read(SQLite::Database& db, int year);
    // Saves the settings and the figures of `settings.year`; saving the current year writes the
    // three old keys too.
    static void write(SQLite::Database& db, const TaxSettings& settings);
    // The regime alone, inside the caller's transaction.
    static void writeRegime(SQLite::Database& db, TaxRegime regime);
    // Why `settings` cannot be saved, as an AppError: figures outside 0 … 1 000 000 000, a
    // registration outside 1990–2100, a name of more than 200 characters or with control
    // characters, a wrong ИНН or ОКТМО.
    static void requireStorable(const TaxSettings& settings);
    // УСН 15 %: every loss the user entered, by year; a damaged value counts as none (logged).
    static QMap<int, double> enteredLosses(SQLite::Database& db);

    static constexpr double maxFigure = UserTaxFigures::maxFigure;
    static constexpr int nameLimit = 200;
    static constexpr int firstRegistrationYear = 1990;
    static constexpr int lastRegistrationYear = 2100;
};
