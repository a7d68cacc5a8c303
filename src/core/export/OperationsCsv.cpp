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
    return ExportFiles::stampedName(QStringLiteral("operations"), moment, QStringLiteral("csv"));
}
