#include "AppFormat.h"

#include <QLocale>
#include <cmath>

QString formatAmount(double amount)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The magnitude only: -0.0 and tiny negative amounts print as 0,00, never -0,00.
    return russian.toString(std::fabs(amount), 'f', 2);
}

QString formatMoney(const QString& symbol, double amount)
{
    return formatAmount(amount) + QLatin1Char(' ') + symbol;
}

QString formatBalance(const QString& symbol, double balance)
{
    return (balance <= -0.005 ? QStringLiteral("-") : QString()) + formatMoney(symbol, balance);
}

QString getMonthName(int month)
{
    static const char16_t* const names[] = {u"январь", u"февраль", u"март",     u"апрель",  u"май",    u"июнь",
                                            u"июль",   u"август",  u"сентябрь", u"октябрь", u"ноябрь", u"декабрь"};
    if (month < 1 || month > 12)
        return QString::number(month);
    return QString::fromUtf16(names[month - 1]);
}
