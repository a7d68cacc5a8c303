#pragma once

#include <QDate>
#include <QString>

// One payment (or notice) of a year's tax calendar.
struct TaxPayment
{
    QDate dueDate; // already moved off days off
    // "npd", "usn_notice", "usn_advance", "usn_tax", "usn_declaration", "contributions_fixed",
    // "contributions_1pct"
    QString kind;
    QString period;    // as shown: "март 2025", "1 квартал 2025", "2025 год"
    double amount = 0; // in the base currency; 0 for a notice; below 0 for a year's tax to reduce

    // A notice or a declaration: a date with nothing to pay.
    bool isNotice() const { return kind == QLatin1String("usn_notice") || kind == QLatin1String("usn_declaration"); }
};
