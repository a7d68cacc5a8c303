#include "Invoice.h"

#include "OperationRules.h"

#include <cmath>

qint64 InvoiceLine::sumKopecks() const
{
    return std::llround(std::llround(price * 100) * quantity);
}

std::optional<QString> InvoiceLine::problem(int number) const
{
    const QString where = QStringLiteral("Строка %1: ").arg(number);
    if (description.trimmed().isEmpty())
        return where + QStringLiteral("введите, что сделано или продано");
    if (const auto text = OperationRules::lineProblem(description, descriptionLimit, QStringLiteral("Описание")))
        return where + *text;
    if (unit.trimmed().isEmpty())
        return where + QStringLiteral("укажите единицу");
    if (const auto text = OperationRules::lineProblem(unit, unitLimit, QStringLiteral("Единица")))
        return where + *text;
    if (!std::isfinite(quantity) || quantity <= 0 || quantity > maxQuantity)
        return where + QStringLiteral("количество должно быть больше нуля и не больше миллиона");
    if (!std::isfinite(price) || price <= 0 || price > OperationRules::maxAmount)
        return where + QStringLiteral("введите положительную цену");
    if (std::llround(price * 100) <= 0)
        return where + QStringLiteral("цена меньше копейки");
    if (price * quantity > OperationRules::maxAmount) // nor could its kopecks be counted
        return where + QStringLiteral("сумма строки слишком велика");
    return std::nullopt;
}

qint64 linesTotalKopecks(const QList<InvoiceLine>& lines)
{
    qint64 total = 0;
    for (const InvoiceLine& line : lines)
        total += line.sumKopecks();
    return total;
}

bool Invoice::isOverdue(QDate today) const
{
    return !paymentOperationId && dueDate && *dueDate < today;
}

QString Invoice::status(QDate today) const
{
    if (paymentOperationId)
        return QStringLiteral("Оплачен");
    return isOverdue(today) ? QStringLiteral("Просрочен") : QStringLiteral("Выставлен");
}

QString Invoice::statusLine(QDate today) const
{
    if (paymentOperationId && paidOn)
        return QStringLiteral("Оплачен ") + paidOn->toString(QStringLiteral("dd.MM.yyyy"));
    if (!paymentOperationId && dueDate && !isOverdue(today))
        return QStringLiteral("Выставлен, оплатить до ") + dueDate->toString(QStringLiteral("dd.MM.yyyy"));
    return status(today);
}

std::optional<QString> Invoice::problem() const
{
    if (number < 1 || number > maxNumber)
        return QStringLiteral("Номер счёта — целое число от 1 до 999 999");
    if (!date.isValid() || date.year() < OperationRules::firstYear || date.year() > OperationRules::lastYear)
        return QStringLiteral("Укажите дату счёта");
    if (clientId <= 0)
        return QStringLiteral("Выберите контрагента");
    if (dueDate && (!dueDate->isValid() || *dueDate < date))
        return QStringLiteral("Срок оплаты не может быть раньше даты счёта");
    if (lines.isEmpty())
        return QStringLiteral("Добавьте хотя бы одну строку");
    if (lines.size() > maxLines)
        return QStringLiteral("В счёте не больше 200 строк");
    for (int i = 0; i < lines.size(); ++i) {
        if (const auto text = lines[i].problem(i + 1))
            return text;
    }
    if (double(totalKopecks()) / 100 > OperationRules::maxAmount)
        return QStringLiteral("Сумма счёта слишком велика");
    return std::nullopt;
}
