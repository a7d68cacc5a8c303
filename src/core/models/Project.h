#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

struct Project
{
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    bool isActive = true;

    static Project fromMap(const QVariantMap& row);
};
