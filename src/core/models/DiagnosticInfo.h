#pragma once

#include <QString>

// What the diagnostics page shows about the database file.
struct DiagnosticInfo
{
    int schemaVersion = 0;
    QString databasePath;
    qint64 fileSize = 0; // bytes; 0 when there is no file
    qint64 projectCount = 0;
    qint64 categoryCount = 0;
    qint64 operationCount = 0;
    qint64 recurringCount = 0;
    qint64 currencyCount = 0;
    QString integrity;  // PRAGMA quick_check: "ok" or its first message
    QString lastBackup; // the newest copy's time, empty without copies
};
