#include "CurrencyRules.h"

#include <cmath>

bool CurrencyRules::isRateUsable(double rate)
{
    return std::isfinite(rate) && rate >= minRate && rate <= maxRate;
}

QString CurrencyRules::rateRangeMessage()
{
    return QStringLiteral("Курс должен быть от 0.000001 до 1000000000");
}

QString CurrencyRules::usableRateSql(const QString& rateExpr)
{
    // Text and NULL fail BETWEEN (text sorts after every number), so only usable numbers pass.
    return QStringLiteral("(CASE WHEN %1 BETWEEN %2 AND %3 THEN %1 END)")
        .arg(rateExpr, QString::number(minRate, 'g', 17), QString::number(maxRate, 'g', 17));
}

QString CurrencyRules::normalizedCode(const QString& code)
{
    return code.trimmed().toUpper();
}

bool CurrencyRules::isCodeValid(const QString& code)
{
    return normalizedCode(code).size() == 3;
}
