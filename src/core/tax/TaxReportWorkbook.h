#pragma once

#include "models/TaxPayment.h"
#include "models/TaxReport.h"

#include <QList>
#include <QString>

// A year's tax report as an Excel workbook: the sheet "Отчёт" with the figures under their labels
// and the twelve months with their totals, and the sheet "Платежи" with the calendar (date, what,
// period, amount, paid). Amounts in the base currency, as numbers.
class TaxReportWorkbook
{
public:
    static void write(const QString& path, const TaxReport& report, const QList<TaxPayment>& payments);
    // "tax-report-<year>.xlsx", beside the CSV file of the same year.
    static QString fileName(int year);
};
