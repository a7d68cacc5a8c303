#pragma once

#include "models/TaxReport.h"

#include <QByteArray>

// The tax report file: a summary record and the twelve months, UTF-8, a line feed after every
// line, numbers in the stored number text.
class TaxReportCsv
{
public:
    static QByteArray content(const TaxReport& report);
    static QString fileName(int year);
};
