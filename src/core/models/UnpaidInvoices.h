#pragma once

#include <QDate>
#include <QString>

struct Invoice;

// The invoices not paid yet on a day, and of them those past their due date, by count and sum.
struct UnpaidInvoices
{
    int count = 0;
    qint64 kopecks = 0;
    int overdueCount = 0;
    qint64 overdueKopecks = 0;

    void add(const Invoice& invoice, QDate today);
    // "Неоплаченные счета: 3 на 45 000,00 ₽"
    QString title() const;
    // "Просрочены: 1 на 10 000,00 ₽", or "Просроченных нет".
    QString overdueLine() const;
};
