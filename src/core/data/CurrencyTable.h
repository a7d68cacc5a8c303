#pragma once

#include "models/Currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace SQLite {
class Database;
}

// The base currency and the rule that converts a stored amount into it, for every query that
// shows or adds up money. Runs on the database worker.
class CurrencyTable
{
public:
    // The currency named by the base_currency setting ("RUB" when unset); the built-in rouble
    // when no row has that code.
    static Currency baseCurrency(SQLite::Database& db);
    static Currency builtInRuble();

    // The SQL that converts `amountExpr` of a row whose currency code is `codeExpr` into the
    // base currency: amount × rate(row) ÷ rate(base). A row without a code, or with a code that
    // names no currency, counts at the base's rate; a base missing from the table counts as 1.
    // A stored rate that is not usable (CurrencyRules) counts as missing.
    // Put `conversionJoins` into the FROM clause and bind `baseCodeParameter` to its one
    // placeholder.
    static QString conversionJoins(const QString& codeExpr);
    static QString amountInBase(const QString& amountExpr);
    static QVariant baseCodeParameter(const Currency& base);
    // `amount` in `code` converted into the base currency, by the rule above.
    static double convert(SQLite::Database& db, const QString& code, double amount);
    // The same rule in C++, for one amount whose currency row has `rowRate` (none: no row).
    static double toBase(double amount, std::optional<double> rowRate, const Currency& base);
};
