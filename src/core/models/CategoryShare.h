#pragma once

#include <QString>

// One category's part of a month's expenses (or incomes), in the base currency.
struct CategoryShare
{
    QString categoryName;
    double amount = 0;
    double percent = 0; // 0..100
    QString colorHex;   // "#RRGGBB"
};
