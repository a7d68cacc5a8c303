#include "AmountInput.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
// Digit groups of three split by a space, a no-break space, a thin space or a narrow no-break
// space, as people type and copy amounts: "150 000", "1 234 567,89".
const QRegularExpression& groupedNumber()
{
    static const QRegularExpression pattern(
        QStringLiteral("^[-\\x{2212}]?\\d{1,3}(?:[ \\x{00A0}\\x{2009}\\x{202F}]\\d{3})+(?:[.,]\\d+)?$"));
    return pattern;
}

bool isGroupSpace(QChar c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\u2009' || c == u'\u202F';
}

// The number part of a typed amount: without the rouble sign after it, a "+" before it, the
// separators between digit groups, and with a typographic minus read as "-".
std::optional<QString> plainNumber(const QString& text)
{
    QString number = text.trimmed();
    if (number.endsWith(u'₽'))
        number = number.chopped(1).trimmed();
    const bool plus = number.startsWith(u'+');
    if (plus)
        number = number.mid(1);
    if (number.isEmpty() || (plus && !number.front().isDigit()))
        return std::nullopt;
    if (std::any_of(number.cbegin(), number.cend(), isGroupSpace)) {
        if (!groupedNumber().match(number).hasMatch())
            return std::nullopt;
        number.removeIf(isGroupSpace);
    }
    if (number.startsWith(u'\u2212'))
        number[0] = u'-';
    return number.replace(u',', u'.');
}
} // namespace

QString formatAmountInput(double amount)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (std::isfinite(amount) && amount == std::trunc(amount) && std::fabs(amount) < 1e15)
        return russian.toString(static_cast<qint64>(amount));
    return russian.toString(amount, 'f', 2);
}

QString formatNumberInput(double value)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian.toString(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> parseAmountInput(const QString& text)
{
    const std::optional<QString> number = plainNumber(text);
    if (!number)
        return std::nullopt;
    bool ok = false;
    const double value = number->toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString amountInputMessage()
{
    return QStringLiteral("Введите сумму числом, например 150 000,50");
}
