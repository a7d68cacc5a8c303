#include "SqliteBackup.h"

#include "async/AppError.h"
#include "data/backups/ReadOnlyDatabase.h"
#include "export/AsideFile.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
// How long a copy waits for other connections' transactions before it gives up.
constexpr int patienceMs = 30000;
constexpr int busyTimeoutMs = 5000;

QString errorOf(sqlite3* handle, int rc)
{
    return QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
}
} // namespace

namespace SqliteBackup {

void copyInto(sqlite3* source, sqlite3* destination)
{
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup)
        throw AppError(QStringLiteral("Не удалось начать копирование базы: ") + errorOf(destination, SQLITE_ERROR));
    int rc = SQLITE_OK;
    // A writer holds the file for a moment: wait for it as the connection itself would.
    for (int waited = 0; (rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED; waited += 10) {
        if (waited >= patienceMs)
            break;
        sqlite3_sleep(10);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw AppError(QStringLiteral("Не удалось скопировать базу: ") + QString::fromUtf8(sqlite3_errstr(rc)));
}

void replaceContent(const QString& source, const QString& target)
{
    ReadOnlyDatabase from(source);
    if (!from.failure().isEmpty())
        throw AppError(
            QStringLiteral("Не удалось прочитать базу %1: %2").arg(QDir::toNativeSeparators(source), from.failure()));
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(target.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(to, busyTimeoutMs);
        // Only a file that reads as a database takes pages; anything else is no one's database.
        rc = sqlite3_exec(to, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_CANTOPEN) {
        sqlite3_close(to);
        writeFile(from.handle(), target);
        return;
    }
    try {
        if (rc != SQLITE_OK)
            throw AppError(QStringLiteral("Не удалось открыть базу %1: %2")
                               .arg(QDir::toNativeSeparators(target), errorOf(to, rc)));
        copyInto(from.handle(), to);
        // The copy's pages carry its journal mode; the file keeps its own.
        sqlite3_exec(to, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    } catch (...) {
        sqlite3_close(to);
        throw;
    }
    sqlite3_close(to);
}

void settleJournal(const QString& path)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // The first read of a file with a hot journal rolls the journal back.
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
}

void writeFile(sqlite3* source, const QString& target)
{
    AsideFile aside(target, QFileInfo(target).absoluteDir().filePath(QStringLiteral(".brevink-XXXXXX.part")));
    if (!aside.isValid())
        throw AppError(QStringLiteral("Не удалось записать файл %1: %2")
                           .arg(QDir::toNativeSeparators(target), aside.errorString()));
    sqlite3* destination = nullptr;
    const int rc = sqlite3_open_v2(aside.path().toUtf8().constData(), &destination,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        if (rc != SQLITE_OK)
            throw AppError(QStringLiteral("Не удалось записать файл %1: %2")
                               .arg(QDir::toNativeSeparators(target), errorOf(destination, rc)));
        copyInto(source, destination);
    } catch (...) {
        sqlite3_close(destination);
        throw;
    }
    sqlite3_close(destination);
    if (const std::optional<QString> error = aside.commit())
        throw AppError(QStringLiteral("Не удалось записать файл %1: %2").arg(QDir::toNativeSeparators(target), *error));
}

} // namespace SqliteBackup
