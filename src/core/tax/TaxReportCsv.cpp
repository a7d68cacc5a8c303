#include "TaxReportCsv.h"

#include "format/NumberText.h"

#include <QStringList>

QByteArray TaxReportCsv::content(const TaxReport& report)
{
    QStringList lines{
        QStringLiteral("year,regime,income,expense,tax_base,tax_payable,limit,limit_used_percent,bonus_remaining,"
                       "insurance_paid"),
        QStringList{QString::number(report.year), toStorage(report.regime), numberText(report.income),
                    numberText(report.expense), numberText(report.taxBase), numberText(report.taxPayable),
                    numberText(report.limit), numberText(report.limitUsedPercent), numberText(report.bonusRemaining),
                    numberText(report.insurancePaid)}
            .join(QLatin1Char(',')),
        QString(),
        QStringLiteral("month,income,expense,tax"),
    };
    for (const MonthlyTaxReport& month : report.months) {
        lines << QStringList{QString::number(month.month), numberText(month.income), numberText(month.expense),
                             numberText(month.tax)}
                     .join(QLatin1Char(','));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QString TaxReportCsv::fileName(int year)
{
    return QStringLiteral("tax-report-%1.csv").arg(year);
}
