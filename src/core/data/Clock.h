#pragma once

#include <QDateTime>

// The application's one source of the current moment, in local time. Tests pin it.
class Clock
{
public:
    static QDateTime now();
    static void setNowForTesting(const QDateTime& moment);
    static void resetForTesting();
};
