#include "PayerType.h"

std::optional<PayerType> payerTypeFromStorage(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString upper = text->toUpper();
    if (upper == QLatin1String("INDIVIDUAL"))
        return PayerType::Individual;
    if (upper == QLatin1String("LEGAL_ENTITY"))
        return PayerType::LegalEntity;
    return std::nullopt;
}

QString toStorage(PayerType type)
{
    return type == PayerType::Individual ? QStringLiteral("INDIVIDUAL") : QStringLiteral("LEGAL_ENTITY");
}

QString label(PayerType type)
{
    return type == PayerType::Individual ? QStringLiteral("Физлицо") : QStringLiteral("Юрлицо / ИП");
}
