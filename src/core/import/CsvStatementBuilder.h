#pragma once

#include "BankStatement.h"
#include "CsvMapping.h"
#include "CsvTable.h"

#include <optional>

// Turns the rows of a card bank's CSV into statement payments through the user's column
// mapping: a signed amount below zero (or a filled expense column) is an expense, above zero
// (or a filled income column) an income; rows of zero are left out. The counterparty stands in
// for a missing description. A row whose date or amount cannot be read fails the whole table
// with an AppError naming its line. Each row is let go once read, so a table handed over (moved)
// is never held whole beside its payments. Pure.
class CsvStatementBuilder
{
public:
    static BankStatement build(CsvTable table, const CsvMapping& mapping);

    // "-1 500,00", "1,234.56", "+15000", "−700.5 ₽": the signed amount, or nothing. Of a point
    // and a comma the last one is the decimal mark; one alone is, unless it occurs twice.
    static std::optional<double> amount(const QString& text);
    // "31.12.2026", "31.12.2026 18:30:00", "2026-12-31", "2026-12-31T18:30:00", "31/12/2026", "31.12.26".
    static QDate date(const QString& text);
};
