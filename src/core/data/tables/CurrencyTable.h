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
    // What taxes are counted in, whatever the base currency (НК РФ ст. 45 п. 5: a tax is paid in
    // roubles; ст. 346.18 п. 5 and 422-ФЗ count foreign-currency income in roubles): the
    // table's rouble, else the built-in one.
    static Currency ruble(SQLite::Database& db);

    // The SQL that converts `amountExpr` of a row whose currency code is `codeExpr` into the
    // base currency: amount × rate(row) ÷ rate(base). A row without a code, or with a code that
    // names no currency, counts at the base's rate; a base missing from the table counts as 1.
    // A stored rate that is not usable (CurrencyRules) counts as missing.
    // Put `conversionJoins` into the FROM clause and bind `baseCodeParameter` to its one
    // placeholder.
    static QString conversionJoins(const QString& codeExpr);
    static QString amountInBase(const QString& amountExpr);
    // The same amount in another currency (the rouble, for taxes): a row without a code is in
    // the base currency as always. Needs conversionJoins and then targetJoin, whose one
    // placeholder is the target's code (targetCodeParameter).
    static QString amountInTarget(const QString& amountExpr);
    static QString targetJoin();
    static QVariant baseCodeParameter(const Currency& base);
    // `amount` in `code` converted into the base currency, by the rule above.
    static double convert(SQLite::Database& db, const QString& code, double amount);
    // The same rule in C++, for one amount whose currency row has `rowRate` (none: no row).
    static double toBase(double amount, std::optional<double> rowRate, const Currency& base);
};
