#include "CurrencyRules.h"

#include <QList>
#include <algorithm>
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

std::optional<QString> CurrencyRules::symbolProblem(const QString& symbol)
{
    const QList<uint> characters = symbol.trimmed().toUcs4();
    if (characters.isEmpty())
        return QStringLiteral("Введите символ");
    const bool printable = std::all_of(characters.begin(), characters.end(), [](uint c) {
        return QChar::isPrint(c) && QChar::category(c) != QChar::Separator_Line &&
               QChar::category(c) != QChar::Separator_Paragraph;
    });
    if (characters.size() > maxSymbolLength || !printable)
        return QStringLiteral("Символ — от 1 до %1 печатных знаков").arg(maxSymbolLength);
    return std::nullopt;
}

bool CurrencyRules::isCodeValid(const QString& code)
{
    return normalizedCode(code).size() == 3;
}
