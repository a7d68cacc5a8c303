#pragma once

#include "Operation.h"

#include <QList>

// The count and the sums of a list of operations, each converted into the base currency before
// it is added (as the list shows it).
struct OperationTotals
{
    qsizetype count = 0;
    double income = 0;
    double expense = 0;

    void add(const Operation& operation)
    {
        ++count;
        (operation.kind == OperationKind::Income ? income : expense) += operation.amountInBase;
    }

    static OperationTotals of(const QList<Operation>& operations)
    {
        OperationTotals totals;
        for (const Operation& operation : operations)
            totals.add(operation);
        return totals;
    }
};
