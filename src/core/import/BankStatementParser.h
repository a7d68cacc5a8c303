#pragma once

#include "BankStatement.h"

#include <QByteArray>

// Reads a statement in the 1C exchange format (a text file that starts with
// "1CClientBankExchange"): the own accounts from "РасчСчет", the period, and one document per
// "СекцияДокумент … КонецДокумента". The encoding comes from the "Кодировка" header ("Windows"
// is CP1251, "DOS" CP866; UTF-8 is accepted too). Keys it does not know are ignored. A
// malformed file fails as a whole with an AppError naming the line; there is never a partial
// result. Pure: no database, no files.
class BankStatementParser
{
public:
    static BankStatement parse(const QByteArray& bytes);
    // Whether the bytes begin (after blanks or a byte order mark) like an exchange file.
    static bool isExchangeFile(const QByteArray& bytes);

    // "15000.00", "15 000,50": the amount, or nothing when it is not a positive number.
    static std::optional<double> amount(const QString& text);
};
