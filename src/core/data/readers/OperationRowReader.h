#pragma once

#include "models/OperationRows.h"

#include <QHash>
#include <QList>
#include <QString>

struct sqlite3_stmt;

// Reads the rows of the ledger's listing (its column order) into the compact store of a listing.
// A ten-year ledger is read here row by row, so the texts that repeat from row to row (names,
// codes, symbols) are made once and referred to by number, and the stored date form is read
// without a general date parser. A value of the wrong type fails with the
// row's number and column, as every reader of damaged rows does.
class OperationRowReader
{
public:
    // `baseRate`: the base currency's rate, for each row's amount in the base currency.
    explicit OperationRowReader(double baseRate = 1.0);

    // Adds the row at hand to the listing.
    void read(sqlite3_stmt* row);
    // The rows read, handed over once the last is read.
    OperationRows finish();

private:
    // The currencies seen first (a listing has few), looked up by their bytes and rate.
    struct SeenCurrency
    {
        QByteArray code;
        QByteArray symbol;
        double rate;
        quint32 number;
    };

    [[noreturn]] void _fail(sqlite3_stmt* row, int column) const;
    QString _text(sqlite3_stmt* row, int column) const;
    OperationKind _kind(sqlite3_stmt* row) const;
    std::optional<PayerType> _payer(sqlite3_stmt* row) const;
    qint32 _julianDay(sqlite3_stmt* row) const;
    quint32 _named(sqlite3_stmt* row, int idColumn, int nameColumn, QHash<qint64, quint32>& numbers,
                   quint32 (OperationRows::*add)(qint64, const QString&));
    quint32 _currency(sqlite3_stmt* row);
    std::optional<quint32> _account(sqlite3_stmt* row);

    QHash<qint64, quint32> m_projects;
    QHash<qint64, quint32> m_categories;
    QHash<qint64, quint32> m_accounts;
    QList<SeenCurrency> m_currencies;
    double m_baseRate;
    OperationRows m_rows;
};
