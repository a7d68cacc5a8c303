#include "TaxCalendarCsv.h"

#include "TaxReportCsv.h"
#include "export/ExportFiles.h"
#include "format/NumberText.h"

#include <QStringList>

QByteArray TaxCalendarCsv::content(const TaxReport& report, const QList<TaxPayment>& payments)
{
    QStringList lines{QString(), QStringLiteral("date,kind,period,amount,paid_date,paid_amount")};
    for (const TaxPayment& payment : payments) {
        lines << QStringList{payment.dueDate.toString(Qt::ISODate),
                             payment.kind,
                             ExportFiles::quoted(payment.period),
                             numberText(payment.amount),
                             payment.paidOn.toString(Qt::ISODate),
                             payment.isPaid() ? numberText(payment.paidAmount) : QString()}
                     .join(QLatin1Char(','));
    }
    return TaxReportCsv::content(report) + (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QString TaxCalendarCsv::fileName(int year)
{
    return QStringLiteral("tax-calendar-%1.csv").arg(year);
}
