#include "AmountInput.h"

#include <cmath>

QString formatAmountInput(double amount)
{
    if (std::isfinite(amount) && amount == std::trunc(amount) && std::fabs(amount) < 1e15)
        return QString::number(static_cast<qint64>(amount));
    return QString::number(amount, 'f', 2);
}

std::optional<double> parseAmountInput(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
