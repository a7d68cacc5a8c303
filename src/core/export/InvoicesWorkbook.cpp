#include "InvoicesWorkbook.h"

#include "ExportFiles.h"
#include "XlsxWorkbook.h"

namespace {
enum Column
{
    Number,
    Date,
    ClientName,
    Inn,
    Due,
    Amount,
    Status,
    PaidOn,
    Columns
};
} // namespace

void InvoicesWorkbook::write(const QString& path, const QList<Invoice>& invoices, const QHash<qint64, Client>& clients,
                             QDate today)
{
    XlsxWorkbook book(path);
    book.addSheet(QStringLiteral("Счета"));
    const QList<std::pair<QString, double>> headers{
        {QStringLiteral("Номер"), 8},   {QStringLiteral("Дата"), 11},        {QStringLiteral("Контрагент"), 36},
        {QStringLiteral("ИНН"), 14},    {QStringLiteral("Оплатить до"), 12}, {QStringLiteral("Сумма"), 16},
        {QStringLiteral("Статус"), 12}, {QStringLiteral("Оплачен"), 11}};
    for (int c = 0; c < Columns; ++c) {
        book.setColumnWidth(c, headers[c].second);
        book.text(0, c, headers[c].first, XlsxWorkbook::Style::Header);
    }
    book.freezeRows(1);
    int row = 1;
    double total = 0;
    for (const Invoice& invoice : invoices) {
        const Client client = clients.value(invoice.clientId);
        const double amount = double(invoice.totalKopecks()) / 100;
        book.number(row, Number, invoice.number, XlsxWorkbook::Style::Plain);
        book.date(row, Date, invoice.date);
        book.text(row, ClientName, client.name);
        book.text(row, Inn, client.inn);
        if (invoice.dueDate)
            book.date(row, Due, *invoice.dueDate);
        book.number(row, Amount, amount);
        book.text(row, Status, invoice.status(today));
        if (invoice.paidOn)
            book.date(row, PaidOn, *invoice.paidOn);
        total += amount;
        ++row;
    }
    book.autofilter(0, 0, std::max(row - 1, 1), Columns - 1);
    book.text(row, 0, QStringLiteral("Итого"), XlsxWorkbook::Style::Total);
    if (invoices.isEmpty()) {
        book.number(row, Amount, 0, XlsxWorkbook::Style::MoneyTotal);
    } else {
        // 109: the sum of the rows the filter shows.
        const QString rows = XlsxWorkbook::cell(1, Amount) + QLatin1Char(':') + XlsxWorkbook::cell(row - 1, Amount);
        book.formula(row, Amount, QStringLiteral("=SUBTOTAL(109,%1)").arg(rows), total);
    }
    book.close();
}

QString InvoicesWorkbook::fileName(const QDateTime& moment)
{
    return ExportFiles::stampedName(QStringLiteral("invoices"), moment, QStringLiteral("xlsx"));
}
