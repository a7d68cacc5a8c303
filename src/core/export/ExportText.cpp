#include "ExportText.h"

#include "ExportColumn.h"
#include "ExportFiles.h"
#include "data/SqlRows.h"
#include "format/NumberText.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
constexpr int reportWidth = 50;

QString tableValue(const Operation& op, const QString& key)
{
    if (key == QLatin1String("id"))
        return QString::number(op.id);
    if (key == QLatin1String("date"))
        return SqlRows::_dateString(op.operationDate);
    if (key == QLatin1String("type"))
        return op.kind == OperationKind::Income ? QStringLiteral("Доход") : QStringLiteral("Расход");
    if (key == QLatin1String("amount"))
        return numberText(op.amount);
    if (key == QLatin1String("currency")) {
        // A plain symbol as it always was; one that would split the line or the cell is quoted.
        static const QRegularExpression splits(QStringLiteral("[;\"\r\n]"));
        return op.currencySymbol.contains(splits) ? ExportFiles::quoted(op.currencySymbol)
                                                  : ExportFiles::inertText(op.currencySymbol);
    }
    if (key == QLatin1String("account"))
        return ExportFiles::quoted(op.accountName.value_or(QString()));
    if (key == QLatin1String("project"))
        return ExportFiles::quoted(op.projectName);
    if (key == QLatin1String("category"))
        return ExportFiles::quoted(op.categoryName);
    return ExportFiles::quoted(op.description.value_or(QString()));
}

QString line(QChar c)
{
    return QString(reportWidth, c);
}

// `text` after `indent` spaces, padded with spaces to the report's width.
QString centred(int indent, const QString& text)
{
    return (QString(indent, QLatin1Char(' ')) + text).leftJustified(reportWidth, QLatin1Char(' '));
}
} // namespace

QString ExportText::generate(const QString& format, const QList<Operation>& operations,
                             const QMap<QString, bool>& columns, const QDateTime& now)
{
    return format == QLatin1String("csv") ? _table(operations, columns) : _report(operations, columns, now);
}

QString ExportText::_table(const QList<Operation>& operations, const QMap<QString, bool>& columns)
{
    QStringList keys;
    QStringList headers;
    for (const ExportColumn& column : ExportColumn::all()) {
        if (columns.value(column.key)) {
            keys << column.key;
            headers << column.header;
        }
    }
    QString text = headers.join(QLatin1Char(';')) + QLatin1Char('\n');
    for (const Operation& op : operations) {
        QStringList values;
        for (const QString& key : keys)
            values << tableValue(op, key);
        text += values.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return text;
}

QString ExportText::_report(const QList<Operation>& operations, const QMap<QString, bool>& columns,
                            const QDateTime& now)
{
    double income = 0;
    double expense = 0;
    for (const Operation& op : operations) // each in the base currency: dollars and roubles never add up as they are
        (op.kind == OperationKind::Income ? income : expense) += op.amountInBase;

    QStringList lines{line(QLatin1Char('=')),
                      centred(15, QStringLiteral("ФИНАНСОВЫЙ ОТЧЕТ")),
                      centred(13, QStringLiteral("Brevink")),
                      line(QLatin1Char('=')),
                      QStringLiteral("Экспортировано: %1 операций").arg(operations.size()),
                      QStringLiteral("Дата экспорта: ") + now.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                      line(QLatin1Char('-'))};
    for (const Operation& op : operations)
        lines << _reportLine(op, columns);
    lines << line(QLatin1Char('-')) << QStringLiteral("ИТОГИ:")
          << QStringLiteral("Всего доходов  : +") + numberText(income)
          << QStringLiteral("Всего расходов : -") + numberText(expense)
          << QStringLiteral("Чистый баланс  : ") + numberText(income - expense) << line(QLatin1Char('='));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ExportText::_reportLine(const Operation& op, const QMap<QString, bool>& columns)
{
    const bool income = op.kind == OperationKind::Income;
    QStringList parts;
    if (columns.value(QStringLiteral("date")))
        parts << op.operationDate.toString(QStringLiteral("dd.MM.yyyy"));
    if (columns.value(QStringLiteral("type")))
        parts << (income ? QStringLiteral("[ДОХОД]") : QStringLiteral("[РАСХОД]"));
    if (columns.value(QStringLiteral("category")))
        parts << op.categoryName;
    if (columns.value(QStringLiteral("amount")))
        parts << (income ? QStringLiteral("+") : QStringLiteral("-")) + numberText(op.amount) + QLatin1Char(' ') +
                     op.currencySymbol;
    if (columns.value(QStringLiteral("account")) && !op.accountName.value_or(QString()).isEmpty())
        parts << QLatin1Char('(') + *op.accountName + QLatin1Char(')');
    if (columns.value(QStringLiteral("project")))
        parts << QStringLiteral("Проект: ") + op.projectName;
    if (columns.value(QStringLiteral("description")) && !op.description.value_or(QString()).isEmpty())
        parts << QLatin1Char('"') + *op.description + QLatin1Char('"');
    return parts.join(QStringLiteral("  "));
}
