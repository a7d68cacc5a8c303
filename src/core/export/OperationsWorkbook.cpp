#include "OperationsWorkbook.h"

#include "OperationsCsv.h"
#include "XlsxWorkbook.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {
enum Column
{
    Date,
    Kind,
    Amount,
    Currency,
    AmountInBase,
    Project,
    Category,
    Payer,
    Description,
    ColumnCount
};

double signedAmount(const Operation& op, double amount)
{
    return op.kind == OperationKind::Expense ? -amount : amount;
}

QString payerText(const Operation& op)
{
    return op.payerType ? label(*op.payerType) : QString();
}

// Widths that fit the longest entry of each column, within reason for a screen; a header also
// has the filter's button beside it.
std::array<double, ColumnCount> columnWidths(const QStringList& headers, const QList<Operation>& operations)
{
    std::array<qsizetype, ColumnCount> longest{};
    longest[Date] = 10;   // "31.12.2026"
    longest[Kind] = 6;    // "Расход"
    longest[Amount] = 14; // "-1 234 567,89" and a digit more
    longest[AmountInBase] = 14;
    longest[Currency] = 3;
    for (const Operation& op : operations) {
        longest[Project] = std::max(longest[Project], op.projectName.size());
        longest[Category] = std::max(longest[Category], op.categoryName.size());
        longest[Payer] = std::max(longest[Payer], payerText(op).size());
        longest[Description] = std::max(longest[Description], op.description.value_or(QString()).size());
    }
    std::array<double, ColumnCount> widths{};
    for (int c = 0; c < ColumnCount; ++c)
        widths[c] = double(std::max(std::min<qsizetype>(longest[c], 60) + 2, headers[c].size() + 4));
    return widths;
}
} // namespace

void OperationsWorkbook::write(const QString& path, const QList<Operation>& operations, const QString& baseCode)
{
    const QStringList headers{QStringLiteral("Дата"),
                              QStringLiteral("Тип"),
                              QStringLiteral("Сумма"),
                              QStringLiteral("Валюта"),
                              QStringLiteral("Сумма в ") + baseCode,
                              QStringLiteral("Проект"),
                              QStringLiteral("Категория"),
                              QStringLiteral("Плательщик"),
                              QStringLiteral("Описание")};
    XlsxWorkbook book(path);
    book.addSheet(QStringLiteral("Операции"));
    const std::array<double, ColumnCount> widths = columnWidths(headers, operations);
    for (int c = 0; c < ColumnCount; ++c) {
        book.setColumnWidth(c, widths[c]);
        book.text(0, c, headers[c], XlsxWorkbook::Style::Header);
    }
    book.freezeRows(1);

    double totalInBase = 0;
    int row = 1;
    for (const Operation& op : operations) {
        book.date(row, Date, op.operationDate);
        book.text(row, Kind, label(op.kind));
        book.number(row, Amount, signedAmount(op, op.amount));
        book.text(row, Currency, op.currencyCode);
        book.number(row, AmountInBase, signedAmount(op, op.amountInBase));
        book.text(row, Project, op.projectName);
        book.text(row, Category, op.categoryName);
        book.text(row, Payer, payerText(op));
        book.text(row, Description, op.description.value_or(QString()));
        totalInBase += signedAmount(op, op.amountInBase);
        ++row;
    }
    book.autofilter(0, 0, std::max(row - 1, 1), ColumnCount - 1);
    book.text(row, Date, QStringLiteral("Итого"), XlsxWorkbook::Style::Total);
    if (operations.isEmpty()) {
        book.number(row, AmountInBase, 0, XlsxWorkbook::Style::MoneyTotal);
    } else {
        // 109: the sum of the rows the filter shows.
        const QString rows =
            XlsxWorkbook::cell(1, AmountInBase) + QLatin1Char(':') + XlsxWorkbook::cell(row - 1, AmountInBase);
        book.formula(row, AmountInBase, QStringLiteral("=SUBTOTAL(109,%1)").arg(rows), totalInBase);
    }
    book.close();
}

QString OperationsWorkbook::fileName(const QDateTime& moment)
{
    QString name = OperationsCsv::fileName(moment);
    name.chop(3);
    return name + QStringLiteral("xlsx");
}
