#include "OperationsWorkbook.h"

#include "OperationsCsv.h"
#include "XlsxWorkbook.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace {
double signedAmount(const Operation& op, double amount)
{
    return op.kind == OperationKind::Expense ? -amount : amount;
}

QString payerText(const Operation& op)
{
    return op.payerType ? label(*op.payerType) : QString();
}

// One column of the sheet: its header, how wide its longest entry at least is, and its cell.
struct Column
{
    enum class Kind
    {
        Text,
        Date,
        Number,
        AmountInBase // the column the totals row adds up
    };
    QString header;
    Kind kind = Kind::Text;
    int minimumWidth = 0;
    std::function<QString(const Operation&)> text;
    std::function<double(const Operation&)> number;
};

Column textColumn(const QString& header, std::function<QString(const Operation&)> text)
{
    return {header, Column::Kind::Text, 0, std::move(text), {}};
}

// An amount brings its sum in the base currency, the one sum that can be added up, after the
// currency (or the amount when the currency is left out).
QStringList withSumInBase(QStringList keys)
{
    if (!keys.contains(QLatin1String("amount")) || keys.contains(QLatin1String("amount_in_base")))
        return keys;
    const qsizetype after = keys.indexOf(QLatin1String("currency"));
    keys.insert((after >= 0 ? after : keys.indexOf(QLatin1String("amount"))) + 1, QStringLiteral("amount_in_base"));
    return keys;
}

// The columns of the export builder's keys (ExportColumn), in its fixed order.
QList<Column> columnsOf(const QStringList& keys, const QString& baseCode)
{
    QList<Column> columns;
    for (const QString& key : keys) {
        if (key == QLatin1String("id")) {
            columns << Column{
                QStringLiteral("ID"), Column::Kind::Number, 6, {}, [](const Operation& op) { return double(op.id); }};
        } else if (key == QLatin1String("date")) {
            columns << Column{QStringLiteral("Дата"), Column::Kind::Date, 10, {}, {}}; // "31.12.2026"
        } else if (key == QLatin1String("type")) {
            columns << textColumn(QStringLiteral("Тип"), [](const Operation& op) { return label(op.kind); });
        } else if (key == QLatin1String("amount")) {
            // "-1 234 567,89" and a digit more
            columns << Column{QStringLiteral("Сумма"), Column::Kind::Number, 14, {}, [](const Operation& op) {
                                  return signedAmount(op, op.amount);
                              }};
        } else if (key == QLatin1String("amount_in_base")) {
            columns << Column{
                QStringLiteral("Сумма в ") + baseCode, Column::Kind::AmountInBase, 14, {}, [](const Operation& op) {
                    return signedAmount(op, op.amountInBase);
                }};
        } else if (key == QLatin1String("currency")) {
            columns << textColumn(QStringLiteral("Валюта"), [](const Operation& op) { return op.currencyCode; });
        } else if (key == QLatin1String("account")) {
            columns << textColumn(QStringLiteral("Кошелек / Счет"),
                                  [](const Operation& op) { return op.accountName.value_or(QString()); });
        } else if (key == QLatin1String("project")) {
            columns << textColumn(QStringLiteral("Проект"), [](const Operation& op) { return op.projectName; });
        } else if (key == QLatin1String("category")) {
            columns << textColumn(QStringLiteral("Категория"), [](const Operation& op) { return op.categoryName; });
        } else if (key == QLatin1String("payer")) {
            columns << textColumn(QStringLiteral("Плательщик"), payerText);
        } else if (key == QLatin1String("description")) {
            columns << textColumn(QStringLiteral("Описание"),
                                  [](const Operation& op) { return op.description.value_or(QString()); });
        }
    }
    return columns;
}

// A width that fits the longest entry of a column, within reason for a screen; a header also has
// the filter's button beside it.
double widthOf(const Column& column, const QList<Operation>& operations)
{
    qsizetype longest = column.minimumWidth;
    if (column.text) {
        for (const Operation& op : operations)
            longest = std::max(longest, column.text(op).size());
    }
    return double(std::max(std::min<qsizetype>(longest, 60) + 2, column.header.size() + 4));
}
} // namespace

void OperationsWorkbook::write(const QString& path, const QList<Operation>& operations, const QString& baseCode,
                               const QStringList& keys)
{
    const QList<Column> columns = columnsOf(withSumInBase(keys.isEmpty() ? everyColumn() : keys), baseCode);
    XlsxWorkbook book(path);
    book.addSheet(QStringLiteral("Операции"));
    int inBase = -1;
    for (int c = 0; c < columns.size(); ++c) {
        book.setColumnWidth(c, widthOf(columns[c], operations));
        book.text(0, c, columns[c].header, XlsxWorkbook::Style::Header);
        if (columns[c].kind == Column::Kind::AmountInBase)
            inBase = c;
    }
    book.freezeRows(1);

    double totalInBase = 0;
    int row = 1;
    for (const Operation& op : operations) {
        for (int c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            if (column.kind == Column::Kind::Date)
                book.date(row, c, op.operationDate);
            else if (column.kind == Column::Kind::Text)
                book.text(row, c, column.text(op));
            else
                book.number(row, c, column.number(op));
        }
        totalInBase += signedAmount(op, op.amountInBase);
        ++row;
    }
    const int lastColumn = std::max(int(columns.size()) - 1, 0);
    book.autofilter(0, 0, std::max(row - 1, 1), lastColumn);
    book.text(row, 0, QStringLiteral("Итого"), XlsxWorkbook::Style::Total);
    if (inBase >= 0 && operations.isEmpty()) {
        book.number(row, inBase, 0, XlsxWorkbook::Style::MoneyTotal);
    } else if (inBase >= 0) {
        // 109: the sum of the rows the filter shows.
        const QString rows = XlsxWorkbook::cell(1, inBase) + QLatin1Char(':') + XlsxWorkbook::cell(row - 1, inBase);
        book.formula(row, inBase, QStringLiteral("=SUBTOTAL(109,%1)").arg(rows), totalInBase);
    }
    book.close();
}

QStringList OperationsWorkbook::everyColumn()
{
    return {QStringLiteral("date"),     QStringLiteral("type"),       QStringLiteral("amount"),
            QStringLiteral("currency"), QStringLiteral("project"),    QStringLiteral("category"),
            QStringLiteral("payer"),    QStringLiteral("description")};
}

QString OperationsWorkbook::fileName(const QDateTime& moment)
{
    QString name = OperationsCsv::fileName(moment);
    name.chop(3);
    return name + QStringLiteral("xlsx");
}
