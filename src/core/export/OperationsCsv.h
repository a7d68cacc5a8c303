#pragma once

#include "models/Operation.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// The operations file of Documents/exports: a fixed header and eight comma-separated fields per
// operation, the three names quoted, UTF-8, a line feed after every line.
class OperationsCsv
{
public:
    static QByteArray content(const QList<Operation>& operations);
    // "operations-<local date and time>.csv", every ":" and "." of the time made "-".
    static QString fileName(const QDateTime& moment);
};
