#include "UnpaidInvoices.h"

#include "Invoice.h"
#include "format/AppFormat.h"

namespace {
QString sum(qint64 kopecks)
{
    return formatMoney(QStringLiteral("₽"), double(kopecks) / 100);
}
} // namespace

void UnpaidInvoices::add(const Invoice& invoice, QDate today)
{
    if (invoice.paymentOperationId)
        return;
    ++count;
    kopecks += invoice.totalKopecks();
    if (invoice.isOverdue(today)) {
        ++overdueCount;
        overdueKopecks += invoice.totalKopecks();
    }
}

QString UnpaidInvoices::title() const
{
    return QStringLiteral("Неоплаченные счета: %1 на %2").arg(count).arg(sum(kopecks));
}

QString UnpaidInvoices::overdueLine() const
{
    if (overdueCount == 0)
        return QStringLiteral("Просроченных нет");
    return QStringLiteral("Просрочены: %1 на %2").arg(overdueCount).arg(sum(overdueKopecks));
}
