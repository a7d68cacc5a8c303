#include "TaxpayerCodes.h"

#include <algorithm>
#include <array>

namespace {
bool digitsOnly(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The check digit after the digits that `weights` cover: the weighted sum modulo 11, then 10.
template <std::size_t N> int checkDigit(const QString& inn, const std::array<int, N>& weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i)
        sum += weights[i] * inn[qsizetype(i)].digitValue();
    return sum % 11 % 10;
}
} // namespace

namespace TaxpayerCodes {

std::optional<QString> innProblem(const QString& inn)
{
    if (inn.isEmpty())
        return std::nullopt;
    if (inn.size() != 12 || !digitsOnly(inn))
        return QStringLiteral("ИНН предпринимателя — 12 цифр");
    static constexpr std::array<int, 10> eleventh{7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    static constexpr std::array<int, 11> twelfth{3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    if (checkDigit(inn, eleventh) != inn[10].digitValue() || checkDigit(inn, twelfth) != inn[11].digitValue())
        return QStringLiteral("В ИНН ошибка: контрольные цифры не сходятся. Проверьте номер по свидетельству");
    return std::nullopt;
}

std::optional<QString> oktmoProblem(const QString& oktmo)
{
    if (oktmo.isEmpty() || ((oktmo.size() == 8 || oktmo.size() == 11) && digitsOnly(oktmo)))
        return std::nullopt;
    return QStringLiteral("Код ОКТМО — 8 или 11 цифр");
}

} // namespace TaxpayerCodes
