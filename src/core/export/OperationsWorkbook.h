#pragma once

#include "models/Operation.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The operations as an Excel workbook, one sheet "Операции": Russian headers, dates as dates,
// amounts as numbers (an expense below zero, so sums mean something), the header row frozen and
// filtered, and a totals row whose SUBTOTAL follows the filter. Only the amounts in the base
// currency are added up: dollars and roubles never add up as they are.
class OperationsWorkbook
{
public:
    // `keys`: the export builder's columns (ExportColumn's keys, in its order); none: every column
    // of the full workbook (everyColumn).
    static void write(const QString& path, const QList<Operation>& operations, const QString& baseCode,
                      const QStringList& keys = {});
    // The full workbook's columns: date, kind, amount (and in the base currency), currency,
    // project, category, payer, description.
    static QStringList everyColumn();
    // "operations-<local date and time>.xlsx", named as the CSV file of the same moment.
    static QString fileName(const QDateTime& moment);
};
