#pragma once

#include <QString>

struct AccountInput
{
    QString name;
    QString currencyCode;
    double initialBalance = 0.0;
    bool isActive = true;
};
