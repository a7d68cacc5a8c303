#include "OperationCardPainter.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "theme/Theme.h"

#include <QStringList>

QString OperationCardPainter::title(const Operation& op)
{
    const QString description = op.description.value_or(QString());
    return description.isEmpty() ? op.categoryName : description;
}

QString OperationCardPainter::subtitle(const Operation& op)
{
    QStringList parts{op.projectName, op.categoryName};
    if (!op.accountName.value_or(QString()).isEmpty())
        parts << QStringLiteral("👛 ") + *op.accountName;
    parts << op.operationDate.toString(QStringLiteral("dd.MM.yyyy"));
    return parts.join(QStringLiteral(" · "));
}

QString OperationCardPainter::amountText(const Operation& op)
{
    const QString sign = op.kind == OperationKind::Income ? QStringLiteral("+") : QStringLiteral("\u2212");
    return sign + formatMoney(op.currencySymbol, op.amount);
}

ListCardPainter::Content OperationCardPainter::content(const Operation& op)
{
    const bool income = op.kind == OperationKind::Income;
    const Theme& theme = Theme::current();
    return {income ? Icons::arrowUpward : Icons::arrowDownward, income ? theme.income : theme.expense, title(op),
            subtitle(op), amountText(op)};
}

void OperationCardPainter::paint(QPainter* painter, const QRect& card, const Operation& op,
                                 const ListCardPainter::State& state)
{
    ListCardPainter::paint(painter, card, content(op), state);
}
