#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace SQLite {
class Database;
}

// Every figure that adds operations up reads their amounts and dates through these checks, so a
// damaged row (an amount that is not a number, a date that is not a stored date) fails the
// computation with the row's number and column instead of counting as 0 or being skipped.
class LedgerRows
{
public:
    // The row's amount as stored: a finite number, else a failure.
    static double amount(qint64 id, const QVariant& stored);
    // The row's date, read as the records read it; a failure when it is not a date.
    static QDate date(qint64 id, const QVariant& stored);
    // Fails on a row whose date cannot belong to any year (it sorts before or after every stored
    // date, such as "garbage" or ""); the rows within a year are checked as they are read.
    static void requireDatedRows(SQLite::Database& db);
    // Fails on the first row (by number) whose amount is not a finite number: missing, text, or
    // beyond every double. Seeks in the amount index, which sorts these before or after every
    // finite number.
    static void requireFiniteAmounts(SQLite::Database& db);

    [[noreturn]] static void fail(qint64 id, const QString& column);
};
