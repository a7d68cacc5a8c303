#pragma once

#include "models/BackupCopy.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The copies of brevink.db in their folder (Documents/backups unless the user chose another):
// their names, their listing, and copying files byte for byte without leaving a half-written
// one. Plain file work, run on the database worker.
class BackupFiles
{
public:
    static constexpr int keptAutomaticCopies = 10;

    // The folder in use: the one chosen on this machine, else the default.
    static QString folder();
    static QString defaultFolder();
    // Keeps `path` as the folder once it takes a file (another disk, a synced folder); an empty
    // path goes back to the default. Fails with the reason when the folder cannot be used.
    static void chooseFolder(const QString& path);
    // Where the choice is kept: in this machine's preferences, so that a restored copy of the
    // database never moves the copies.
    static inline const QString folderPreference = QStringLiteral("backups_folder");
    // "brevink-<local time>[<suffix>].db", the time in ISO-8601 extended form with ":" and "."
    // as "-" (brevink-2025-03-15T10-20-30-123.db).
    static QString fileName(const QDateTime& time, const QString& suffix = QString());
    // The .db files of the folder (any case, not below it), newest name first.
    static QStringList list();
    // What the file at `path` is: its time, size and kind, read from its name where the app named it.
    static BackupCopy describe(const QString& path);
    // Creates the folder when missing; fails with the reason when it cannot.
    static void ensureFolder();
    // Copies `from` to `to` through a temporary file beside `to`, renamed into place once
    // complete: an interrupted copy leaves `to` as it was.
    static void copy(const QString& from, const QString& to);
    // `copy`, together with the database's log files beside it, if any.
    static void copyWithLogs(const QString& from, const QString& to);
    // Keeps the newest `keep` automatic copies and removes the older ones.
    static void pruneAutomatic(int keep = keptAutomaticCopies);
    // Whether an automatic copy was made on `day`.
    static bool hasAutomaticOf(QDate day);
    // What work cut short (a killed restore, backup or workbook) left behind: the restore's
    // private copies and the hidden ".part" files in the backups and exports folders.
    static void removeLeftovers();

    // The hidden folder, in the backups folder, of a restore's private copy.
    static inline const QString restoreScratchPrefix = QStringLiteral(".restore-");
};
