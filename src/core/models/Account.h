#pragma once

#include <QString>
#include <QVariantMap>

struct Account
{
    qint64 id = 0;
    QString name;
    QString currencyCode;
    double initialBalance = 0.0;
    bool isActive = true;
    QString currencySymbol; // joined from currencies by the query

    static Account fromMap(const QVariantMap& row);
};
