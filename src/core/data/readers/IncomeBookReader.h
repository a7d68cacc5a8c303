#pragma once

#include "documents/IncomeBook.h"
#include "models/Currency.h"

namespace SQLite {
class Database;
}

// Reads the book of incomes and expenses of a year on the worker's connection: section I from the
// year's operations in roubles, the contributions as the declaration counts them, and under 15 %
// what the years before carried (the reference's line 030, section III). Fails under НПД or
// without a regime.
class IncomeBookReader
{
public:
    static IncomeBook read(SQLite::Database& db, int year);

private:
    // The year's operations up to `lastMonth`, the last under УСН.
    static QList<IncomeBookEntry> _entries(SQLite::Database& db, int year, TaxRegime regime, const Currency& base,
                                           int lastMonth);
    static void _addContributions(IncomeBook& book, const QList<IncomeBookContribution>& contributions);
};
