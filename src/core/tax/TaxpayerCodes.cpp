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

std::optional<QString> clientInnProblem(const QString& inn)
{
    if (inn.size() == 12)
        return innProblem(inn).has_value()
                   ? std::optional(QStringLiteral("В ИНН ошибка: контрольные цифры не сходятся"))
                   : std::nullopt;
    if (inn.isEmpty())
        return std::nullopt;
    if (inn.size() != 10 || !digitsOnly(inn))
        return QStringLiteral("ИНН — 10 цифр у организации, 12 у человека");
    static constexpr std::array<int, 9> tenth{2, 4, 10, 3, 5, 9, 4, 6, 8};
    if (checkDigit(inn, tenth) != inn[9].digitValue())
        return QStringLiteral("В ИНН ошибка: контрольная цифра не сходится");
    return std::nullopt;
}

std::optional<QString> kppProblem(const QString& kpp)
{
    if (kpp.isEmpty())
        return std::nullopt;
    const auto codeChar = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    const bool form =
        kpp.size() == 9 && digitsOnly(kpp.left(4)) && codeChar(kpp[4]) && codeChar(kpp[5]) && digitsOnly(kpp.mid(6));
    return form ? std::nullopt : std::optional(QStringLiteral("КПП — 9 знаков, например 770101001"));
}

std::optional<QString> oktmoProblem(const QString& oktmo)
{
    if (oktmo.isEmpty() || ((oktmo.size() == 8 || oktmo.size() == 11) && digitsOnly(oktmo)))
        return std::nullopt;
    return QStringLiteral("Код ОКТМО — 8 или 11 цифр");
}

std::optional<QString> ogrnipProblem(const QString& ogrnip)
{
    if (ogrnip.isEmpty())
        return std::nullopt;
    if (ogrnip.size() != 15 || !digitsOnly(ogrnip))
        return QStringLiteral("ОГРНИП — 15 цифр");
    if (ogrnip.left(14).toLongLong() % 13 % 10 != ogrnip[14].digitValue())
        return QStringLiteral("В ОГРНИП ошибка: контрольная цифра не сходится. Проверьте номер по листу записи ЕГРИП");
    return std::nullopt;
}

std::optional<QString> bikProblem(const QString& bik)
{
    if (bik.isEmpty())
        return std::nullopt;
    if (bik.size() != 9 || !digitsOnly(bik) || !bik.startsWith(QLatin1String("04")))
        return QStringLiteral("БИК — 9 цифр, начинается с 04");
    return std::nullopt;
}

std::optional<QString> accountProblem(const QString& account, const QString& bik)
{
    if (account.isEmpty())
        return std::nullopt;
    if (account.size() != 20 || !digitsOnly(account))
        return QStringLiteral("Номер счёта — 20 цифр");
    if (!bikProblem(bik) && !bik.isEmpty() && !bankAccountMatchesBik(account, bik))
        return QStringLiteral("Номер счёта не сходится с БИК банка: проверьте обе цифры по договору с банком");
    return std::nullopt;
}

std::optional<QString> correspondentAccountProblem(const QString& account, const QString& bik)
{
    if (account.isEmpty())
        return std::nullopt;
    if (account.size() != 20 || !digitsOnly(account) || !account.startsWith(QLatin1String("30101")))
        return QStringLiteral("Корреспондентский счёт — 20 цифр, начинается с 30101");
    if (!bikProblem(bik) && !bik.isEmpty() && !bankAccountMatchesBik(account, bik))
        return QStringLiteral("Корреспондентский счёт не сходится с БИК банка");
    return std::nullopt;
}

bool bankAccountMatchesBik(const QString& account, const QString& bik)
{
    if (account.size() != 20 || bik.size() != 9 || !digitsOnly(account) || !digitsOnly(bik))
        return false;
    // A correspondent account, and every account kept at the Bank of Russia's own centres (БИК
    // ending 000, 001 or 002), take the bank's region digits; a client's account the bank's own.
    const QStringView ending = QStringView(bik).right(3);
    const bool central =
        account.startsWith(QLatin1String("30101")) || ending == u"000" || ending == u"001" || ending == u"002";
    const QString digits = (central ? QStringLiteral("0") + bik.mid(4, 2) : bik.right(3)) + account;
    static constexpr std::array<int, 3> weights{7, 1, 3};
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits[i].digitValue() * weights[size_t(i % 3)] % 10;
    return sum % 10 == 0;
}

} // namespace TaxpayerCodes
