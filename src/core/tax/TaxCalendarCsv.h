#pragma once

#include "models/TaxPayment.h"
#include "models/TaxReport.h"

#include <QByteArray>
#include <QList>

// The calendar file: the report's sections as in its own file, then a blank line and the
// payments (date,kind,period,amount), UTF-8, a line feed after every line.
class TaxCalendarCsv
{
public:
    static QByteArray content(const TaxReport& report, const QList<TaxPayment>& payments);
    static QString fileName(int year);
};
