#pragma once

#include <QString>

// One month of the income and expense chart, in the base currency.
struct MonthlyVolume
{
    QString label; // "Янв" … "Дек"
    double income = 0;
    double expense = 0;
};
