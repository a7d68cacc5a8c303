#pragma once

#include <QImage>
#include <QString>

// The QR code a bank's app reads to fill in a payment: the payee's details, the sum and the
// purpose in the standard form for payment documents (ГОСТ Р 56042-2014): the header "ST0001"
// with the text's encoding (2: UTF-8) and the separator "|", then "Key=value" fields, the five
// mandatory ones first. A value never holds the separator or a control character, and is cut to
// the length the standard allows its field.
class PaymentQr
{
public:
    struct Fields
    {
        QString name;                 // Name: the payee
        QString personalAccount;      // PersonalAcc: the payee's account, 20 digits
        QString bankName;             // BankName
        QString bik;                  // BIC, 9 digits
        QString correspondentAccount; // CorrespAcc: the bank's, 20 digits
        qint64 sumKopecks = 0;        // Sum, in kopecks; left out when 0
        QString purpose;              // Purpose
        QString payeeInn;             // PayeeINN
        QString payerInn;             // PayerINN, where known
    };

    static QString payload(const Fields& fields);
    // The code of `payload` black on white, `module` pixels a module, with the quiet zone of four
    // modules around it; a null image when the text does not fit a QR code.
    static QImage image(const QString& payload, int module);
};
