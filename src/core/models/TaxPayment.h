#pragma once

#include <QDate>
#include <QString>

// One payment (or notice) of a year's tax calendar.
struct TaxPayment
{
    QDate dueDate;     // already moved off weekends and public holidays
    QString kind;      // "npd", "usn_notice", "usn_advance", "usn_tax", "contributions_fixed", "contributions_1pct"
    QString period;    // as shown: "март 2025", "1 квартал 2025", "2025 год"
    double amount = 0; // in the base currency; 0 for a notice
};
