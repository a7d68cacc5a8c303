#pragma once

#include <QDate>
#include <QString>

// One row of section IV of the book (УСН 6 %): a contribution payment marked paid.
struct IncomeBookContribution
{
    QDate date;     // the day it was paid
    QString period; // what it was for: "2026 год"
    QString
        what; // which part: "фиксированный размер" or "1 % с дохода свыше 300 000 ₽"
    double amount = 0;
};
