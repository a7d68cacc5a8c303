#include "ImportAccounts.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

bool offered(const Account& account, qint64 id)
{
    return account.isActive && account.id == id;
}

} // namespace

QString ImportAccounts::keyOf(const BankStatement& statement)
{
    return statement.ownAccounts.isEmpty() ? QString() : statement.ownAccounts.first().trimmed();
}

std::optional<qint64> ImportAccounts::suggested(const QString& key, const QString& storedJson,
                                                const QList<Account>& accounts)
{
    if (key.isEmpty())
        return std::nullopt;
    const QJsonValue kept = QJsonDocument::fromJson(storedJson.toUtf8()).object().value(key);
    if (kept.isDouble()) {
        // Chosen before: "no account" stays chosen; an account since archived or deleted is not offered.
        const qint64 id = qint64(kept.toDouble());
        if (id == 0)
            return std::nullopt;
        if (std::any_of(accounts.cbegin(), accounts.cend(), [id](const Account& a) { return offered(a, id); }))
            return id;
    }
    const auto named = std::find_if(accounts.cbegin(), accounts.cend(),
                                    [&key](const Account& a) { return a.isActive && a.name.contains(key); });
    return named == accounts.cend() ? std::nullopt : std::optional(named->id);
}

QString ImportAccounts::remembered(const QString& storedJson, const QString& key, std::optional<qint64> account)
{
    if (key.isEmpty())
        return storedJson;
    QJsonObject choices = QJsonDocument::fromJson(storedJson.toUtf8()).object();
    choices.insert(key, double(account.value_or(0)));
    return QString::fromUtf8(QJsonDocument(choices).toJson(QJsonDocument::Compact));
}
