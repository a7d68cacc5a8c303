#pragma once

#include "BankStatement.h"
#include "CsvTable.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A statement file as read from disk: a 1C exchange file parsed whole, or a card bank's CSV
// table still waiting for its column mapping.
struct StatementFile
{
    std::optional<BankStatement> statement;
    std::optional<CsvTable> table;

    // Larger files are refused before they are read: no bank exports one this big (ten years of
    // daily payments stay far below it), and reading one whole takes many times its size.
    static constexpr qint64 sizeLimit = 64LL * 1024 * 1024;

    // Reads and parses `path`; fails with an AppError in the user's words.
    static StatementFile read(const QString& path);
    static StatementFile fromBytes(const QByteArray& bytes);
};
