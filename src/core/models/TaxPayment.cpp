#include "TaxPayment.h"

#include <QHash>

QString TaxPayment::what() const
{
    static const QHash<QString, QString> names{
        {QStringLiteral("npd"), QStringLiteral("Налог НПД за ")},
        {QStringLiteral("usn_notice"), QStringLiteral("Уведомление об авансе за ")},
        {QStringLiteral("usn_advance"), QStringLiteral("Аванс УСН за ")},
        {QStringLiteral("usn_tax"), QStringLiteral("Налог УСН за ")},
        {QStringLiteral("usn_declaration"), QStringLiteral("Декларация УСН за ")},
        {QStringLiteral("contributions_fixed"), QStringLiteral("Фиксированные взносы за ")},
        {QStringLiteral("contributions_1pct"),
         QStringLiteral("Взносы 1% с дохода свыше 300 000 ₽ за ")},
    };
    return names.value(kind) + period;
}
