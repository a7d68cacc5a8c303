#pragma once

#include "models/Currency.h"
#include "models/NewOperationData.h"

#include <QString>
#include <optional>

namespace SQLite {
class Database;
}

// The rouble rate each operation in another currency was received or paid at, kept beside the
// operation (operation_rates): taxes count foreign-currency income at the Bank of Russia's rate of
// the day it was received (НК РФ ст. 346.18 п. 5; the same day for НПД, 422-ФЗ ст. 7 ч. 2), and
// it stays so when the currency's rate changes later. An operation in roubles has no row.
// Balances and charts keep converting at the current rate. Runs on the database worker.
class OperationRatesTable
{
public:
    // Keeps the rate of the operation just written: the one given with it, else the currency's
    // current rate; none for an operation in roubles. Fails on a rate OperationRules refuses.
    static void write(SQLite::Database& db, qint64 operationId, const NewOperationData& data, const Currency& base);
    static std::optional<double> read(SQLite::Database& db, qint64 operationId);
    static void restore(SQLite::Database& db, qint64 operationId, std::optional<double> rate);
    static void remove(SQLite::Database& db, qint64 operationId);
    // Roubles for one unit of `code` by the currencies' rates as they stand now.
    static double currentRate(SQLite::Database& db, const QString& code, const Currency& base);
    // The upgrade that brought the table: every operation in another currency takes the rate its
    // currency has now, which is all the file knows.
    static void fillMissing(SQLite::Database& db, const Currency& base);

    // The amount of operation `o` in roubles for the tax readers: its own rate where it has one,
    // else the conversion of CurrencyTable::amountInTarget (with its joins); needs `join()`.
    static QString amountInRoubles();
    static QString join();
};
