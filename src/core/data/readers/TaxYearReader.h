#pragma once

#include "models/TaxPayment.h"
#include "models/TaxPaymentMark.h"
#include "models/TaxReport.h"

#include <QList>

#include <utility>

namespace SQLite {
class Database;
}

// What the tax features read of one year on the worker's connection: its report, its calendar
// with the marks of payment, the marks themselves.
class TaxYearReader
{
public:
    // Fails for a year outside 1..9998.
    static void requireYear(int year);
    // The year's report, computed afresh from its operations converted into the base currency.
    // A damaged row fails it rather than counting wrong.
    static TaxReport report(SQLite::Database& db, int year);
    // The year's report and the year before's, each year's rows read once. The year before's own
    // НДС question is left open: none of its payments depends on it.
    static std::pair<TaxReport, TaxReport> reportWithLastYear(SQLite::Database& db, int year);
    // УСН 15 %: what `report`'s year carries on to the next (losses, a paid minimum tax's
    // difference).
    static UsnCarry usnCarriedOn(SQLite::Database& db, const TaxReport& report);
    // The calendar of `report`'s year with the user's marks of payment on it.
    static QList<TaxPayment> calendar(SQLite::Database& db, int year, const TaxReport& report);
    // Every mark of payment; a damaged value marks nothing and says so in the log (the next mark
    // replaces it).
    static QList<TaxPaymentMark> marks(SQLite::Database& db);
};
