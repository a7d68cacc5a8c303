#include "Client.h"

#include "OperationRules.h"
#include "tax/TaxpayerCodes.h"

#include <QStringList>

std::optional<QString> Client::problem(Field field) const
{
    switch (field) {
    case Field::Name:
        if (name.trimmed().isEmpty())
            return QStringLiteral("Введите название или ФИО");
        return OperationRules::lineProblem(name, nameLimit, QStringLiteral("Название"));
    case Field::Inn:
        return TaxpayerCodes::clientInnProblem(inn);
    case Field::Kpp:
        if (!kpp.isEmpty() && inn.size() == 12)
            return QStringLiteral("КПП есть только у организации");
        return TaxpayerCodes::kppProblem(kpp);
    case Field::Address:
        return OperationRules::lineProblem(address, addressLimit, QStringLiteral("Адрес"));
    case Field::Bik:
        return TaxpayerCodes::bikProblem(bik);
    case Field::Account:
        if (!account.isEmpty() && bik.isEmpty())
            return QStringLiteral("Укажите и БИК банка, в котором открыт счёт");
        return TaxpayerCodes::accountProblem(account, bik);
    case Field::Note:
        return OperationRules::lineProblem(note, noteLimit, QStringLiteral("Заметка"));
    }
    return std::nullopt;
}

std::optional<std::pair<Client::Field, QString>> Client::firstProblem() const
{
    for (int i = int(Field::Name); i <= int(Field::Note); ++i) {
        if (const std::optional<QString> message = problem(Field(i)))
            return std::pair(Field(i), *message);
    }
    return std::nullopt;
}

QString Client::codesLine() const
{
    QStringList parts;
    if (!inn.isEmpty())
        parts << QStringLiteral("ИНН ") + inn;
    if (!kpp.isEmpty())
        parts << QStringLiteral("КПП ") + kpp;
    return parts.join(QStringLiteral(" · "));
}

Client Client::fromMap(const QVariantMap& row)
{
    const auto text = [&row](const char* key) { return row.value(QLatin1String(key)).toString(); };
    return {row.value(QStringLiteral("id")).toLongLong(),
            text("name"),
            text("inn"),
            text("kpp"),
            text("address"),
            text("bik"),
            text("account"),
            text("note")};
}
