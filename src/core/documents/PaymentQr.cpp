#include "PaymentQr.h"

#include <QStringList>

#include <memory>
#include <qrencode.h>

namespace {
constexpr int quietZone = 4; // modules of white around the code (ISO/IEC 18004)

// A value as the standard takes it: one line without the separator, at most `limit` characters.
QString field(const QString& value, int limit)
{
    QString clean;
    clean.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('|'))
            clean.append(QLatin1Char('/'));
        else if (c.category() == QChar::Other_Control)
            clean.append(QLatin1Char(' '));
        else
            clean.append(c);
    }
    return clean.simplified().left(limit);
}
} // namespace

QString PaymentQr::payload(const Fields& fields)
{
    // ГОСТ Р 56042-2014 п. 4: the mandatory details with their longest lengths, then the
    // additional ones the payment uses.
    QStringList parts{QStringLiteral("ST00012"),
                      QStringLiteral("Name=") + field(fields.name, 160),
                      QStringLiteral("PersonalAcc=") + field(fields.personalAccount, 20),
                      QStringLiteral("BankName=") + field(fields.bankName, 45),
                      QStringLiteral("BIC=") + field(fields.bik, 9),
                      QStringLiteral("CorrespAcc=") + field(fields.correspondentAccount, 20)};
    if (fields.sumKopecks > 0)
        parts << QStringLiteral("Sum=%1").arg(fields.sumKopecks);
    if (!fields.purpose.isEmpty())
        parts << QStringLiteral("Purpose=") + field(fields.purpose, 210);
    if (!fields.payeeInn.isEmpty())
        parts << QStringLiteral("PayeeINN=") + field(fields.payeeInn, 12);
    if (!fields.payerInn.isEmpty())
        parts << QStringLiteral("PayerINN=") + field(fields.payerInn, 12);
    return parts.join(QLatin1Char('|'));
}

QImage PaymentQr::image(const QString& payload, int module)
{
    const QByteArray bytes = payload.toUtf8();
    // The bytes as they are, in 8-bit mode, with the medium level of error correction.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return {};
    const int side = (code->width + 2 * quietZone) * module;
    QImage image(side, side, QImage::Format_Mono);
    image.fill(1); // white
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < module; ++dy)
                for (int dx = 0; dx < module; ++dx)
                    image.setPixel((x + quietZone) * module + dx, (y + quietZone) * module + dy, 0);
        }
    }
    return image;
}
