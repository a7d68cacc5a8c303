#pragma once

#include "models/OperationKind.h"
#include "models/PayerType.h"

#include <QByteArrayView>
#include <QDate>

#include <optional>

struct sqlite3_stmt;

// The cells of an operation's row read straight from a stepped statement. The common stored
// forms are told without making a text, since the listings and the tax year read them for every
// row; any other form goes through the records' general reading.
class StoredCells
{
public:
    static QByteArrayView bytes(sqlite3_stmt* row, int column);
    // Nothing when the cell is not text.
    static std::optional<OperationKind> kind(sqlite3_stmt* row, int column);
    // Nothing when the cell is NULL or no payer type.
    static std::optional<PayerType> payer(sqlite3_stmt* row, int column);
    // An invalid date when the cell is not a stored date.
    static QDate date(sqlite3_stmt* row, int column);
};
