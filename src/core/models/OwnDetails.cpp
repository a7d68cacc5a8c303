#include "OwnDetails.h"

#include "OperationRules.h"
#include "tax/TaxpayerCodes.h"

#include <QRegularExpression>

namespace {
constexpr int nameLimit = 200; // as the tax settings' name
} // namespace

std::optional<QString> OwnDetails::problem(Field field) const
{
    switch (field) {
    case Field::Name:
        return OperationRules::lineProblem(name, nameLimit, QStringLiteral("ФИО"));
    case Field::Inn:
        return TaxpayerCodes::innProblem(inn);
    case Field::Ogrnip:
        return TaxpayerCodes::ogrnipProblem(ogrnip);
    case Field::Address:
        return OperationRules::lineProblem(address, addressLimit, QStringLiteral("Адрес"));
    case Field::Bik:
        return TaxpayerCodes::bikProblem(bik);
    case Field::BankName:
        return OperationRules::lineProblem(bankName, bankNameLimit, QStringLiteral("Банк"));
    case Field::CorrespondentAccount:
        return TaxpayerCodes::correspondentAccountProblem(correspondentAccount, bik);
    case Field::Account:
        return TaxpayerCodes::accountProblem(account, bik);
    case Field::Phone: {
        static const QRegularExpression phoneForm(QStringLiteral("^\\+?[0-9 ()\\-]{5,20}$"));
        if (!phone.isEmpty() && !phoneForm.match(phone).hasMatch())
            return QStringLiteral("Телефон: цифры, пробелы, скобки и дефисы, например +7 900 123-45-67");
        return std::nullopt;
    }
    case Field::Email: {
        static const QRegularExpression mailForm(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        if (!email.isEmpty() && (email.size() > emailLimit || !mailForm.match(email).hasMatch()))
            return QStringLiteral("Электронная почта: в виде имя@домен.ru");
        return std::nullopt;
    }
    }
    return std::nullopt;
}

std::optional<std::pair<OwnDetails::Field, QString>> OwnDetails::firstProblem() const
{
    for (int i = int(Field::Name); i <= int(Field::Email); ++i) {
        if (const std::optional<QString> message = problem(Field(i)))
            return std::pair(Field(i), *message);
    }
    return std::nullopt;
}

QString OwnDetails::bankLine() const
{
    if (account.isEmpty())
        return QString();
    QString line = account;
    if (!bankName.isEmpty())
        line += QStringLiteral(" в ") + bankName;
    if (!bik.isEmpty())
        line += QStringLiteral(", БИК ") + bik;
    return line;
}
