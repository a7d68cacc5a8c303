#pragma once

#include "models/Operation.h"

#include <QHash>
#include <QList>
#include <QString>

struct sqlite3_stmt;

// Builds Operation records straight from the rows of the ledger's listing (its column order).
// A ten-year ledger is read here row by row, so the texts that repeat from row to row (names,
// codes, symbols) are made once and shared by every record that shows them, and the stored
// date form is read without a general date parser. A value of the wrong type fails with the
// row's number and column, as every reader of damaged rows does.
class OperationRowReader
{
public:
    // `baseRate`: the base currency's rate, for each row's amount in the base currency.
    explicit OperationRowReader(double baseRate = 1.0);

    // Fills `op`, a fresh record (built in place at the end of the list it goes to).
    void read(sqlite3_stmt* row, Operation& op);

private:
    // One cache per column of few distinct values: the first texts seen, looked up by bytes.
    struct RepeatedTexts
    {
        QList<QByteArray> raw;
        QList<QString> texts;
    };

    [[noreturn]] void _fail(sqlite3_stmt* row, int column) const;
    QString _text(sqlite3_stmt* row, int column) const;
    QString _named(sqlite3_stmt* row, int column, qint64 id, QHash<qint64, QString>& names) const;
    QString _repeated(sqlite3_stmt* row, int column, RepeatedTexts& cache) const;
    QDate _date(sqlite3_stmt* row, qint64 id) const;

    QHash<qint64, QString> m_projects;
    QHash<qint64, QString> m_categories;
    QHash<qint64, QString> m_accounts;
    RepeatedTexts m_codes;
    RepeatedTexts m_symbols;
    double m_baseRate;
};
