#include "ImportLinks.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {
std::optional<qint64> byNamedNumber(const QList<Invoice>& unpaid, const QString& purpose, const QSet<qint64>& taken)
{
    for (const ImportLinks::NamedInvoice& named : ImportLinks::namedInvoices(purpose)) {
        for (const Invoice& invoice : unpaid) {
            if (invoice.number == named.number && invoice.year() == named.year && !taken.contains(invoice.id))
                return invoice.id;
        }
    }
    return std::nullopt;
}

std::optional<qint64> byClientAndAmount(const QList<Invoice>& unpaid, qint64 clientId, double amount,
                                        const QSet<qint64>& taken)
{
    const qint64 kopecks = qRound64(amount * 100);
    std::optional<qint64> found;
    for (const Invoice& invoice : unpaid) {
        if (invoice.clientId != clientId || invoice.totalKopecks() != kopecks || taken.contains(invoice.id))
            continue;
        if (found)
            return std::nullopt; // two fit alike: which one is the user's to say
        found = invoice.id;
    }
    return found;
}
} // namespace

QList<ImportLinks::NamedInvoice> ImportLinks::namedInvoices(const QString& purpose)
{
    // "счёт", "счета", "счету", "счёт на оплату", "сч." with the number, then its date or year.
    static const QRegularExpression named(
        QStringLiteral("сч(?:[её]т[ауе]?(?:\\s+на\\s+оплату)?|\\.)\\s*(?:№|N|#)?\\s*(\\d{1,6})\\s*(?:от\\s*(\\d{1,2})"
                       "[./](\\d{1,2})[./](\\d{4}|\\d{2})(?!\\d)|/\\s*(\\d{4})(?!\\d))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QList<NamedInvoice> found;
    for (auto match = named.globalMatch(purpose); match.hasNext();) {
        const QRegularExpressionMatch one = match.next();
        int year = one.captured(5).toInt();
        if (year == 0) {
            year = one.captured(4).toInt();
            if (one.captured(4).size() == 2)
                year += 2000;
        }
        found << NamedInvoice{one.captured(1).toInt(), year};
    }
    return found;
}

QString ImportLinks::counterpartyInn(const ImportCandidate& candidate, const BankDocument& document)
{
    return (candidate.kind == OperationKind::Income ? document.order().payerInn : document.order().payeeInn).trimmed();
}

Client ImportLinks::clientOf(const ImportCandidate& candidate, const BankDocument& document)
{
    const bool income = candidate.kind == OperationKind::Income;
    const PaymentOrder& order = document.order();
    Client client;
    client.name = (income ? document.payerName : document.payeeName).simplified().left(Client::nameLimit);
    const auto keep = [&client](Client::Field field, QString Client::*value, const QString& text) {
        client.*value = text.trimmed();
        if (client.problem(field))
            client.*value = QString();
    };
    keep(Client::Field::Inn, &Client::inn, income ? order.payerInn : order.payeeInn);
    keep(Client::Field::Kpp, &Client::kpp, income ? order.payerKpp : order.payeeKpp);
    keep(Client::Field::Bik, &Client::bik, income ? order.payerBik : order.payeeBik);
    keep(Client::Field::Account, &Client::account, income ? order.payerAccount : order.payeeAccount);
    return client;
}

void ImportLinks::link(QList<ImportCandidate>& candidates, const BankStatement& statement, const QList<Client>& clients,
                       const QList<Invoice>& unpaid)
{
    QHash<QString, qint64> byInn;
    for (const Client& client : clients) {
        if (!client.inn.isEmpty() && !byInn.contains(client.inn))
            byInn.insert(client.inn, client.id);
    }
    QSet<qint64> taken;
    for (ImportCandidate& candidate : candidates) {
        const BankDocument& document = statement.documents.at(candidate.document);
        const QString inn = counterpartyInn(candidate, document);
        if (const auto client = byInn.constFind(inn); !inn.isEmpty() && client != byInn.constEnd())
            candidate.clientId = *client;
        if (candidate.kind != OperationKind::Income || candidate.duplicate || unpaid.isEmpty())
            continue;
        candidate.invoiceId = byNamedNumber(unpaid, document.purpose, taken);
        if (!candidate.invoiceId && candidate.clientId)
            candidate.invoiceId = byClientAndAmount(unpaid, *candidate.clientId, candidate.amount, taken);
        if (candidate.invoiceId)
            taken.insert(*candidate.invoiceId);
    }
}
