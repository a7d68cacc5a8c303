#pragma once

#include <QDate>
#include <QString>
#include <algorithm>

// One payment (or notice) of a year's tax calendar.
struct TaxPayment
{
    QDate dueDate; // already moved off days off
    // "npd", "usn_notice", "usn_advance", "usn_tax", "usn_declaration", "contributions_fixed",
    // "contributions_1pct"
    QString kind;
    QString period;    // as shown: "март 2025", "1 квартал 2025", "2025 год"
    double amount = 0; // in the base currency; 0 for a notice; below 0 for a reduction
    // The period as stored with a mark of payment, whatever its shown name: "2025-03" (a month),
    // "2025-Q1", "2025-H1", "2025-9M" (УСН's reporting periods), "2025" (the year).
    QString periodCode;
    QDate paidOn;          // the day the user marked it paid on; invalid when not marked
    double paidAmount = 0; // what the user paid, when marked

    // A notice or a declaration: a date with nothing to pay.
    bool isNotice() const { return kind == QLatin1String("usn_notice") || kind == QLatin1String("usn_declaration"); }
    // Something to pay that can be marked paid: neither a notice nor a reduction nor nothing.
    bool isPayable() const { return !isNotice() && amount > 0; }
    bool isPaid() const { return paidOn.isValid(); }
    // What is still due after a partial payment; never below 0.
    double left() const { return isPaid() ? std::max(0.0, amount - paidAmount) : amount; }
    // Due before `today` and not paid in full: the tax authority charges a penalty for each day.
    bool isOverdue(QDate today) const { return isPayable() && left() > 0 && dueDate < today; }
    bool isContribution() const { return kind.startsWith(QLatin1String("contributions_")); }
    // What it is, as the calendar names it: "Аванс УСН за 1 квартал 2026".
    QString what() const;
};
