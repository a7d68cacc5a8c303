#pragma once

#include <QDate>
#include <QString>

// One part of the sole trader's own contributions of the year as the book counts it: a row of
// section IV under 6 %, an expense of section I under 15 % (CountedContributions).
struct IncomeBookContribution
{
    QDate date;     // the last day of the period it is counted in
    QString period; // what it was for: "2026 год"
    QString
        what; // which part: "фиксированный размер" or "1 % с дохода свыше 300 000 ₽"
    double amount = 0;
};
