#pragma once

#include <QDateTime>
#include <QString>

// One copy of the database in the backups folder, as the backups page lists it.
struct BackupCopy
{
    enum class Kind
    {
        Manual,       // made by the user
        Automatic,    // the first start of a day ("-auto")
        BeforeRestore // the file as it was before a restore ("-before-restore")
    };

    QString path;
    QDateTime time; // from the name the app gave it, else the file's modification time
    qint64 size = 0;
    Kind kind = Kind::Manual;
};
