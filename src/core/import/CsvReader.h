#pragma once

#include "CsvTable.h"

#include <QByteArray>

// Reads a card bank's CSV export: UTF-8 (with or without a byte order mark) or else CP1251; the
// separator (";", ",", tab or "|") is the one the header line uses most; quoted fields may hold
// separators, doubled quotes and line breaks. Blank lines are skipped. A file that is not a
// table, or a quote left open, fails with an AppError naming the line. Pure.
class CsvReader
{
public:
    static constexpr int maxColumns = 200;
    static CsvTable read(const QByteArray& bytes);
};
