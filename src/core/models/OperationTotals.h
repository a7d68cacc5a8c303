#pragma once

#include "OperationRows.h"

// The count and the sums of a list of operations, each converted into the base currency before
// it is added (as the list shows it).
struct OperationTotals
{
    qsizetype count = 0;
    double income = 0;
    double expense = 0;

    void add(OperationKind kind, double amountInBase)
    {
        ++count;
        (kind == OperationKind::Income ? income : expense) += amountInBase;
    }

    static OperationTotals of(const OperationRows& rows)
    {
        OperationTotals totals;
        for (qsizetype i = 0; i < rows.size(); ++i)
            totals.add(rows.kind(i), rows.amountInBase(i));
        return totals;
    }
};
