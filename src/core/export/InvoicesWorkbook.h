#pragma once

#include "models/Client.h"
#include "models/Invoice.h"

#include <QDateTime>
#include <QHash>

// The invoices list as an Excel workbook: number, date, client and ИНН, due date, amount, status
// and the day paid, one invoice a row, and the total of the rows the filter shows.
class InvoicesWorkbook
{
public:
    // Fails with an AppError naming the file; `today` decides which are overdue.
    static void write(const QString& path, const QList<Invoice>& invoices, const QHash<qint64, Client>& clients,
                      QDate today);
    // "invoices-2027-01-04T12-00-00-000.xlsx"
    static QString fileName(const QDateTime& moment);
};
