#pragma once

#include "OperationKind.h"

#include <QString>
#include <QVariantMap>

struct Category
{
    qint64 id = 0;
    QString name;
    OperationKind kind = OperationKind::Income;

    static Category fromMap(const QVariantMap& row);
};
