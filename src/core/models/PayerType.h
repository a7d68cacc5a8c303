#pragma once

#include <QString>
#include <optional>

enum class PayerType
{
    Individual,
    LegalEntity
};

// Case-insensitive; no value or an unknown text gives no payer type.
std::optional<PayerType> payerTypeFromStorage(const std::optional<QString>& text);
QString toStorage(PayerType type);
QString label(PayerType type);
