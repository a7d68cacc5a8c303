#pragma once

#include "models/Operation.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The operations as an Excel workbook, one sheet "Операции": Russian headers, dates as dates,
// amounts as numbers (an expense below zero, so sums mean something), the header row frozen and
// filtered, and a totals row whose SUBTOTAL follows the filter. Only the amounts in the base
// currency are added up: dollars and roubles never add up as they are.
class OperationsWorkbook
{
public:
    static void write(const QString& path, const QList<Operation>& operations, const QString& baseCode);
    // "operations-<local date and time>.xlsx", named as the CSV file of the same moment.
    static QString fileName(const QDateTime& moment);
};
