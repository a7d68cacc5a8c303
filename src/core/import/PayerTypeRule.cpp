#include "PayerTypeRule.h"

#include <QRegularExpression>

PayerType payerTypeOf(const QString& inn, const QString& name, const QString& account)
{
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    static const QRegularExpression twelveDigits(QStringLiteral("^[0-9]{12}$"));
    static const QRegularExpression soleTrader(QStringLiteral("^(ИП\\b|Индивидуальный предприниматель)"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::UseUnicodePropertiesOption);
    const QString digits = inn.trimmed();
    if (tenDigits.match(digits).hasMatch())
        return PayerType::LegalEntity;
    const bool traderAccount = account.trimmed().startsWith(QStringLiteral("40802")); // счета ИП
    if (twelveDigits.match(digits).hasMatch() && (soleTrader.match(name.trimmed()).hasMatch() || traderAccount))
        return PayerType::LegalEntity;
    return PayerType::Individual;
}
