#pragma once

#include "documents/PaymentQr.h"
#include "models/Client.h"
#include "models/Invoice.h"
#include "models/OwnDetails.h"
#include "models/TaxRegime.h"

#include <QStringList>

struct TaxReport;

// What an invoice ("Счёт на оплату") or the act made from it ("Акт") says: the supplier's
// details, the client, the lines and their total, the VAT line of the supplier's regime on the
// document's day, the payment's purpose and its QR code. Everything a document needs is named
// before it is made.
struct InvoiceDocument
{
    enum class Kind
    {
        Invoice,
        Act
    };

    Kind kind = Kind::Invoice;
    int number = 0;
    QDate date;
    std::optional<QDate> dueDate;
    QList<InvoiceLine> lines;
    OwnDetails supplier;
    Client client;
    TaxRegime regime = TaxRegime::None;

    static InvoiceDocument of(const Invoice& invoice, const Client& client, const OwnDetails& supplier,
                              TaxRegime regime, Kind kind = Kind::Invoice);

    qint64 totalKopecks() const { return linesTotalKopecks(lines); }
    // "Счёт на оплату № 5 от 17 декабря 2026 г." or "Акт № 5 от 17 декабря 2026 г."
    QString title() const;
    // "Без НДС" with the reason the supplier's regime gives on the document's day.
    QString vatLine() const;
    // "Оплата по счёту № 5 от 17.12.2026. Без НДС"
    QString purpose() const;
    QString supplierLine() const;
    QString clientLine() const;
    // "Иванов И. И." for the signature.
    QString signatureName() const;
    // The labels of the supplier's fields (and the regime) this kind of document needs and lacks:
    // an invoice carries the bank's details and its QR code, an act only who the parties are.
    QStringList missingDetails() const;
    // Under УСН the exemption from НДС may have ended (НК РФ ст. 145): then the document cannot
    // say "Без НДС" and making it is refused with this message; `report` is the year's.
    std::optional<QString> vatProblem(const TaxReport& report) const;
    PaymentQr::Fields paymentFields() const;
};
