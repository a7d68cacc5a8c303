#include "AppFormat.h"

#include <QLocale>
#include <cmath>

namespace {
const QLocale& russian()
{
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

const QChar noBreakSpace(0x00A0);
} // namespace

QString formatAmount(double amount)
{
    // The magnitude only: -0.0 and tiny negative amounts print as 0,00, never -0,00.
    return russian().toString(std::fabs(amount), 'f', 2);
}

QString formatPercent(double percent)
{
    return russian().toString(percent, 'f', 1) + noBreakSpace + QLatin1Char('%');
}

QString formatRate(double rate)
{
    QString text = russian().toString(rate, 'f', 6);
    const QChar comma = russian().decimalPoint().front();
    if (text.contains(comma)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(comma))
            text.chop(1);
    }
    return text;
}

QString formatFileSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + noBreakSpace + QStringLiteral("байт");
    static const char16_t* const units[] = {u"КБ", u"МБ", u"ГБ", u"ТБ"};
    double size = double(bytes) / 1024;
    int unit = 0;
    while (size >= 1024 && unit < 3) {
        size /= 1024;
        ++unit;
    }
    // One decimal while it tells something ("1,5 КБ"), whole units from ten on ("52 КБ").
    const int decimals = size < 10 ? 1 : 0;
    return russian().toString(size, 'f', decimals) + noBreakSpace + QString::fromUtf16(units[unit]);
}

QString formatDateTime(const QDateTime& time)
{
    // "MMMM" after the day is the genitive in Russian: "16 декабря".
    return russian().toString(time, QStringLiteral("d MMMM yyyy, HH:mm"));
}

QString formatMoney(const QString& symbol, double amount)
{
    return formatAmount(amount) + QLatin1Char(' ') + symbol;
}

QString formatBalance(const QString& symbol, double balance)
{
    // The typographic minus, as every figure on screen has it.
    return (balance <= -0.005 ? QStringLiteral("\u2212") : QString()) + formatMoney(symbol, balance);
}

QString countForm(qint64 count, const QString& one, const QString& few, const QString& many)
{
    const qint64 lastTwo = std::abs(count) % 100;
    const qint64 last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

QString getMonthName(int month)
{
    static const char16_t* const names[] = {u"январь", u"февраль", u"март",     u"апрель",  u"май",    u"июнь",
                                            u"июль",   u"август",  u"сентябрь", u"октябрь", u"ноябрь", u"декабрь"};
    if (month < 1 || month > 12)
        return QString::number(month);
    return QString::fromUtf16(names[month - 1]);
}
