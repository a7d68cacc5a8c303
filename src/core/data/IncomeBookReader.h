#pragma once

#include "documents/IncomeBook.h"
#include "models/Currency.h"

namespace SQLite {
class Database;
}

// Reads the book of incomes and expenses of a year on the worker's connection: section I from the
// year's operations in roubles, the contributions marked paid, and the reference's line 030 from
// the year before. Fails under НПД or without a regime, and when the base currency is not the
// rouble (the book is kept in roubles).
class IncomeBookReader
{
public:
    static IncomeBook read(SQLite::Database& db, int year);

private:
    static QList<IncomeBookEntry> _entries(SQLite::Database& db, int year, TaxRegime regime, const Currency& base);
    static void _addContributions(SQLite::Database& db, IncomeBook& book);
    static double _previousMinimumDifference(SQLite::Database& db, int year);
};
