#pragma once

#include "ImportCandidate.h"
#include "models/Client.h"
#include "models/Invoice.h"

#include <QList>

// Which client and which unpaid invoice the payments of a statement belong to, before the
// import. A payment's client is the one with its counterparty's ИНН (the payer's for an income,
// the payee's for an expense). An income pays the unpaid invoice whose number and year its
// purpose names ("Оплата по счёту № 5 от 17.12.2026"), else the one unpaid invoice of its client
// with exactly its amount; where two invoices fit alike none is proposed (the user links it by
// hand), and an invoice goes to one payment of the statement only. Pure.
class ImportLinks
{
public:
    static void link(QList<ImportCandidate>& candidates, const BankStatement& statement, const QList<Client>& clients,
                     const QList<Invoice>& unpaid);

    struct NamedInvoice
    {
        int number = 0;
        int year = 0;
    };
    // The invoices a purpose names with their year: "счёт № 5 от 17.12.2026", "по счету 5 от
    // 17.12.26", "сч. №5/2026".
    static QList<NamedInvoice> namedInvoices(const QString& purpose);
    // The payment's other side as a new client: the name, ИНН, КПП, account and БИК of the 1C
    // document; a code that the client form would refuse is left out, so the client can be stored.
    static Client clientOf(const ImportCandidate& candidate, const BankDocument& document);
    // The ИНН of the payment's other side.
    static QString counterpartyInn(const ImportCandidate& candidate, const BankDocument& document);
};
