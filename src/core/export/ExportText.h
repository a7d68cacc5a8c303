#pragma once

#include "models/Operation.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// The export builder's two renderings of a list of operations: the table format (format key
// "csv": a header and one ";"-joined line per operation) and the text report (any other key).
class ExportText
{
public:
    static QString generate(const QString& format, const QList<Operation>& operations,
                            const QMap<QString, bool>& columns, const QDateTime& now);

private:
    static QString _table(const QList<Operation>& operations, const QMap<QString, bool>& columns);
    static QString _report(const QList<Operation>& operations, const QMap<QString, bool>& columns,
                           const QDateTime& now);
    static QString _reportLine(const Operation& op, const QMap<QString, bool>& columns);
};
