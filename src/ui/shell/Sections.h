#pragma once

#include <QList>
#include <QString>

// The six top-level sections of the shell, in navigation order.
struct Section
{
    QString label;
    char16_t icon;
};

const QList<Section>& sections();
