#include "TaxReportWorkbook.h"

#include "export/XlsxWorkbook.h"

#include <QLocale>

namespace {
using Style = XlsxWorkbook::Style;

QString monthName(int month)
{
    QString name = QLocale(QLocale::Russian).standaloneMonthName(month);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

void figure(XlsxWorkbook& book, int row, const QString& label, double value)
{
    book.text(row, 0, label);
    book.number(row, 1, value);
}

// The figures under their labels; gives the next free row.
int figures(XlsxWorkbook& book, const TaxReport& report)
{
    book.text(0, 0, QStringLiteral("Налоговый отчёт за %1 год").arg(report.year), Style::Header);
    book.text(0, 1, QString(), Style::Header);
    book.text(1, 0, QStringLiteral("Режим"));
    book.text(1, 1, label(report.regime));
    int row = 2;
    figure(book, row++, QStringLiteral("Доходы"), report.income);
    figure(book, row++, QStringLiteral("Расходы"), report.expense);
    figure(book, row++, QStringLiteral("Налоговая база"), report.taxBase);
    figure(book, row++, QStringLiteral("Налог к уплате"), report.taxPayable);
    figure(book, row++, QStringLiteral("Взносы уплачены"), report.insurancePaid);
    if (report.regime == TaxRegime::Npd)
        figure(book, row++, QStringLiteral("Остаток вычета НПД"), report.bonusRemaining);
    if (report.limit > 0) {
        figure(book, row++, QStringLiteral("Лимит режима"), report.limit);
        book.text(row, 0, QStringLiteral("Лимит использован, %"));
        book.number(row++, 1, report.limitUsedPercent);
    }
    if (!report.note.isEmpty())
        book.text(row++, 0, report.note);
    return row + 1;
}

void months(XlsxWorkbook& book, const TaxReport& report, int top)
{
    const QStringList headers{QStringLiteral("Месяц"), QStringLiteral("Доходы"), QStringLiteral("Расходы"),
                              QStringLiteral("Налог")};
    for (int c = 0; c < headers.size(); ++c)
        book.text(top, c, headers[c], Style::Header);
    double totals[3] = {0, 0, 0};
    int row = top + 1;
    for (const MonthlyTaxReport& month : report.months) {
        const double values[3] = {month.income, month.expense, month.tax};
        book.text(row, 0, monthName(month.month));
        for (int c = 0; c < 3; ++c) {
            book.number(row, c + 1, values[c]);
            totals[c] += values[c];
        }
        ++row;
    }
    book.text(row, 0, QStringLiteral("Итого"), Style::Total);
    for (int c = 0; c < 3; ++c) {
        const QString range =
            XlsxWorkbook::cell(top + 1, c + 1) + QLatin1Char(':') + XlsxWorkbook::cell(row - 1, c + 1);
        book.formula(row, c + 1, QStringLiteral("=SUM(%1)").arg(range), totals[c]);
    }
}

void payments(XlsxWorkbook& book, const QList<TaxPayment>& calendar, const QString& symbol)
{
    book.addSheet(QStringLiteral("Платежи"));
    const QStringList headers{QStringLiteral("Дата"),     QStringLiteral("Что"),
                              QStringLiteral("Период"),   QStringLiteral("Сумма, ") + symbol,
                              QStringLiteral("Оплачено"), QStringLiteral("Оплачено, ") + symbol};
    const double widths[] = {12, 48, 18, 16, 12, 16};
    for (int c = 0; c < headers.size(); ++c) {
        book.setColumnWidth(c, widths[c]);
        book.text(0, c, headers[c], Style::Header);
    }
    book.freezeRows(1);
    int row = 1;
    for (const TaxPayment& payment : calendar) {
        book.date(row, 0, payment.dueDate);
        book.text(row, 1, payment.what());
        book.text(row, 2, payment.period);
        if (!payment.isNotice())
            book.number(row, 3, payment.amount);
        if (payment.isPaid()) {
            book.date(row, 4, payment.paidOn);
            book.number(row, 5, payment.paidAmount);
        }
        ++row;
    }
}
} // namespace

void TaxReportWorkbook::write(const QString& path, const TaxReport& report, const QList<TaxPayment>& calendar)
{
    XlsxWorkbook book(path);
    book.addSheet(QStringLiteral("Отчёт"));
    book.setColumnWidth(0, 28);
    for (int c = 1; c <= 3; ++c)
        book.setColumnWidth(c, 16);
    months(book, report, figures(book, report));
    payments(book, calendar, report.currencySymbol);
    book.close();
}

QString TaxReportWorkbook::fileName(int year)
{
    return QStringLiteral("tax-report-%1.xlsx").arg(year);
}
