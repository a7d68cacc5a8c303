#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

struct Decimal
{
    std::string digits; // significant digits without leading or trailing zeros
    int exponent = 0;   // value = 0.digits × 10^(exponent + 1), i.e. d.ddd × 10^exponent
};

// Shortest round-trip digits of a finite, positive value.
Decimal shortestDigits(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            decimal.digits += text[i];
    }
    decimal.exponent = std::stoi(text.substr(e + 1));
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    return decimal;
}

std::string fixedForm(const Decimal& d)
{
    const int pointAt = d.exponent + 1; // digits before the decimal point
    if (pointAt <= 0)
        return "0." + std::string(-pointAt, '0') + d.digits;
    if (pointAt >= static_cast<int>(d.digits.size()))
        return d.digits + std::string(pointAt - d.digits.size(), '0') + ".0";
    return d.digits.substr(0, pointAt) + "." + d.digits.substr(pointAt);
}

std::string exponentForm(const Decimal& d)
{
    std::string mantissa = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        mantissa += "." + d.digits.substr(1);
    return mantissa + "e" + (d.exponent >= 0 ? "+" : "-") + std::to_string(std::abs(d.exponent));
}

} // namespace

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const QString sign = std::signbit(value) ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0)
        return sign + QStringLiteral("0.0");
    const Decimal decimal = shortestDigits(magnitude);
    const bool fixed = magnitude >= 1e-6 && magnitude < 1e21;
    return sign + QString::fromStdString(fixed ? fixedForm(decimal) : exponentForm(decimal));
}
