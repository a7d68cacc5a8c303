#include "OperationsCsv.h"

#include "ExportFiles.h"
#include "data/SqlRows.h"
#include "format/NumberText.h"

#include <QStringList>

QByteArray OperationsCsv::content(const QList<Operation>& operations)
{
    QString text = QStringLiteral("id,type,amount,currency,date,project,category,description\n");
    for (const Operation& op : operations) {
        text += QStringList{QString::number(op.id),
                            toStorage(op.kind),
                            numberText(op.amount),
                            op.currencyCode,
                            SqlRows::_dateString(op.operationDate),
                            ExportFiles::quoted(op.projectName),
                            ExportFiles::quoted(op.categoryName),
                            ExportFiles::quoted(op.description.value_or(QString()))}
                    .join(QLatin1Char(','));
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

QString OperationsCsv::fileName(const QDateTime& moment)
{
    // Milliseconds always; the clock gives no finer part, so microseconds never follow.
    QString stamp = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    stamp.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    return QStringLiteral("operations-") + stamp + QStringLiteral(".csv");
}
