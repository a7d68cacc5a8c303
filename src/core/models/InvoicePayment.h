#pragma once

#include <QDate>
#include <optional>

// How an invoice's payment is booked: the income's day and where it goes. The project and the
// category are remembered per client for the next payment.
struct InvoicePayment
{
    qint64 invoiceId = 0;
    QDate date;
    qint64 projectId = 0;
    qint64 categoryId = 0;
    std::optional<qint64> accountId;
};
