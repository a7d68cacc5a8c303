#pragma once

#include <QString>
#include <QVariantMap>

struct Currency
{
    qint64 id = 0;
    QString code;
    QString name;
    QString symbol;
    double rateToBase = 1.0;
    bool isActive = true;

    static Currency fromMap(const QVariantMap& row);
};
