#include "StoredCells.h"

#include "models/RowReader.h"

#include <sqlite3.h>

namespace {

bool equalsAscii(sqlite3_stmt* row, int column, const char* text)
{
    return StoredCells::bytes(row, column) == QByteArrayView(text);
}

int digits(const unsigned char* text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

QString textOf(sqlite3_stmt* row, int column)
{
    return QString::fromUtf8(StoredCells::bytes(row, column));
}

} // namespace

QByteArrayView StoredCells::bytes(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return QByteArrayView(text, sqlite3_column_bytes(row, column));
}

std::optional<OperationKind> StoredCells::kind(sqlite3_stmt* row, int column)
{
    if (sqlite3_column_type(row, column) != SQLITE_TEXT)
        return std::nullopt;
    return equalsAscii(row, column, "INCOME")    ? OperationKind::Income
           : equalsAscii(row, column, "EXPENSE") ? OperationKind::Expense
                                                 : operationKindFromStorage(textOf(row, column));
}

std::optional<PayerType> StoredCells::payer(sqlite3_stmt* row, int column)
{
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
        return std::nullopt;
    return equalsAscii(row, column, "INDIVIDUAL")     ? std::optional(PayerType::Individual)
           : equalsAscii(row, column, "LEGAL_ENTITY") ? std::optional(PayerType::LegalEntity)
                                                      : payerTypeFromStorage(textOf(row, column));
}

QDate StoredCells::date(sqlite3_stmt* row, int column)
{
    if (sqlite3_column_type(row, column) != SQLITE_TEXT)
        return {};
    // The stored form "yyyy-MM-dd" directly; anything else as the records read it.
    const unsigned char* text = sqlite3_column_text(row, column);
    if (sqlite3_column_bytes(row, column) == 10 && text[4] == '-' && text[7] == '-') {
        const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
        if (date.isValid())
            return date;
    }
    return RowReader::parseDate(textOf(row, column));
}
