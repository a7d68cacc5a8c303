#include "RecurringOperationCard.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"

#include <QLabel>
#include <QStringList>

RecurringOperationCard::RecurringOperationCard(const RecurringOperation& recurring, std::function<void()> onEdit,
                                               std::function<void()> onDelete, QWidget* parent)
    : RowCard(new Badge(Icons::eventRepeat,
                        recurring.kind == OperationKind::Income ? Badge::Tone::Income : Badge::Tone::Expense),
              title(recurring), subtitle(recurring), parent)
{
    setObjectName(QStringLiteral("recurringCard"));
    setProperty("inactive", !recurring.isActive);
    auto* amount = new QLabel(amountText(recurring), this);
    amount->setObjectName(QStringLiteral("recurringAmount"));
    amount->setProperty("textRole", recurring.kind == OperationKind::Income ? QStringLiteral("incomeValue")
                                                                            : QStringLiteral("expenseValue"));
    addTrailing(amount);
    setOnClick(onEdit);
    addMenuAction(QStringLiteral("Редактировать"), std::move(onEdit));
    addDeleteAction(std::move(onDelete));
}

RecurringOperationCard::~RecurringOperationCard() = default;

QString RecurringOperationCard::title(const RecurringOperation& recurring)
{
    const QString description = recurring.description.value_or(QString());
    return description.isEmpty() ? recurring.categoryName : description;
}

QString RecurringOperationCard::subtitle(const RecurringOperation& recurring)
{
    QStringList parts{QStringLiteral("Каждый месяц, %1-го числа").arg(recurring.dayOfMonth), recurring.projectName,
                      recurring.categoryName};
    if (!recurring.isActive)
        parts << QStringLiteral("выключен");
    return parts.join(QStringLiteral(" · "));
}

QString RecurringOperationCard::amountText(const RecurringOperation& recurring)
{
    return (recurring.kind == OperationKind::Income ? QStringLiteral("+") : QStringLiteral("\u2212")) +
           formatMoney(recurring.currencySymbol, recurring.amount);
}
