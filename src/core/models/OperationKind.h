#pragma once

#include <QString>

enum class OperationKind
{
    Income,
    Expense
};

// Any text that reads "INCOME" in upper case is an income; everything else an expense.
OperationKind operationKindFromStorage(const QString& text);
QString toStorage(OperationKind kind);
QString label(OperationKind kind);
