#include "OperationKind.h"

OperationKind operationKindFromStorage(const QString& text)
{
    return text.toUpper() == QLatin1String("INCOME") ? OperationKind::Income : OperationKind::Expense;
}

QString toStorage(OperationKind kind)
{
    return kind == OperationKind::Income ? QStringLiteral("INCOME") : QStringLiteral("EXPENSE");
}

QString label(OperationKind kind)
{
    return kind == OperationKind::Income ? QStringLiteral("Доход") : QStringLiteral("Расход");
}
