#pragma once

#include <QDate>
#include <QString>

// The user's mark that one payment of a year's tax calendar was made: which payment (the year of
// the calendar, its kind and period code) and when and how much was paid.
struct TaxPaymentMark
{
    int year = 0;
    QString kind;
    QString period; // TaxPayment::periodCode
    QDate date;
    double amount = 0;

    bool sameAs(const TaxPaymentMark& other) const
    {
        return year == other.year && kind == other.kind && period == other.period;
    }
};
