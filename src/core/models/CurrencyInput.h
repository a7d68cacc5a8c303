#pragma once

#include <QString>

struct CurrencyInput
{
    QString code;
    QString name;
    QString symbol;
    double rateToBase = 1.0;
    bool isActive = true;
};
