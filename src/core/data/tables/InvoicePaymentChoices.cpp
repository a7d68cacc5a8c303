#include "InvoicePaymentChoices.h"

#include "data/SettingKeys.h"
#include "data/tables/SettingsTable.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
QJsonObject stored(SQLite::Database& db)
{
    return QJsonDocument::fromJson(SettingsTable::get(db, SettingKeys::invoicePayments).value_or(QString()).toUtf8())
        .object();
}
} // namespace

std::optional<InvoicePayment> InvoicePaymentChoices::read(SQLite::Database& db, qint64 clientId)
{
    const QJsonObject choice = stored(db).value(QString::number(clientId)).toObject();
    const qint64 project = choice.value(QStringLiteral("project")).toInteger();
    const qint64 category = choice.value(QStringLiteral("category")).toInteger();
    if (project <= 0 || category <= 0)
        return std::nullopt;
    InvoicePayment payment;
    payment.projectId = project;
    payment.categoryId = category;
    if (const qint64 account = choice.value(QStringLiteral("account")).toInteger(); account > 0)
        payment.accountId = account;
    return payment;
}

void InvoicePaymentChoices::remember(SQLite::Database& db, qint64 clientId, const InvoicePayment& payment)
{
    QJsonObject choices = stored(db);
    QJsonObject choice{{QStringLiteral("project"), payment.projectId},
                       {QStringLiteral("category"), payment.categoryId}};
    if (payment.accountId)
        choice.insert(QStringLiteral("account"), *payment.accountId);
    choices.insert(QString::number(clientId), choice);
    SettingsTable::set(db, SettingKeys::invoicePayments,
                       QString::fromUtf8(QJsonDocument(choices).toJson(QJsonDocument::Compact)));
}
