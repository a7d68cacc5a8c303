#include "PinHash.h"

#include <QCryptographicHash>

QString hashPin(const QString& pin)
{
    const QByteArray salted = QByteArrayLiteral("quenzal:") + pin.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex());
}

bool isValidPin(const QString& pin)
{
    return pin.size() >= 4 && pin.size() <= 6 &&
           std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
