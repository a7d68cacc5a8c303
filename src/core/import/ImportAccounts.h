#pragma once

#include "BankStatement.h"
#include "models/Account.h"

#include <QList>
#include <QString>

#include <optional>

// Which of the user's accounts a statement's payments go to: the one chosen before for the same
// bank account, else the one whose name holds the bank account's number. The choices are kept as
// a JSON object from the bank account's number to the account's id (0: no account). Pure.
class ImportAccounts
{
public:
    // The statement's own bank account ("" for a card bank's CSV, which names none).
    static QString keyOf(const BankStatement& statement);
    // Among the active `accounts`; nothing when none fits.
    static std::optional<qint64> suggested(const QString& key, const QString& storedJson,
                                           const QList<Account>& accounts);
    // `storedJson` with the choice for `key`; unchanged for an empty key.
    static QString remembered(const QString& storedJson, const QString& key, std::optional<qint64> account);
};
