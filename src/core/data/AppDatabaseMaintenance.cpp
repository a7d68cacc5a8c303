// AppDatabase: diagnostics, backups and restore.

#include "data/AppDatabase.h"

#include "async/AppLog.h"
#include "data/AppDatabaseRun.h"
#include "data/Clock.h"
#include "data/DatabaseSchema.h"
#include "data/SettingKeys.h"
#include "data/SqlRows.h"
#include "data/backups/BackupCheck.h"
#include "data/backups/BackupFiles.h"
#include "data/backups/SqliteBackup.h"
#include "data/tables/SettingsTable.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// The newest copy's modification time, as the page shows it.
QString lastBackupTime()
{
    QDateTime newest;
    for (const QString& file : BackupFiles::list()) {
        const QDateTime modified = QFileInfo(file).lastModified();
        if (!newest.isValid() || modified > newest)
            newest = modified;
    }
    return newest.isValid() ? newest.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}
} // namespace

QFuture<DiagnosticInfo> AppDatabase::getDiagnosticInfo()
{
    return _run([path = databasePath()](SQLite::Database& db) {
        DiagnosticInfo info;
        info.schemaVersion = DatabaseSchema::SCHEMA_VERSION;
        info.databasePath = path;
        const QFileInfo file(path);
        info.fileSize = file.exists() ? file.size() : 0;
        info.projectCount = SqlRows::_count(db, "projects");
        info.categoryCount = SqlRows::_count(db, "categories");
        info.operationCount = SqlRows::_count(db, "operations");
        info.recurringCount = SqlRows::_count(db, "recurring_operations");
        info.currencyCount = SqlRows::_count(db, "currencies");
        SQLite::Statement check(db, "PRAGMA quick_check");
        info.integrity = check.executeStep() ? QString::fromUtf8(check.getColumn(0).getText()) : QString();
        info.lastBackup = lastBackupTime();
        return info;
    });
}

QFuture<QString> AppDatabase::createDatabaseBackup()
{
    return _run([](SQLite::Database& db) {
        BackupFiles::ensureFolder();
        const QString target = QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now()));
        SqliteBackup::writeFile(db.getHandle(), target);
        return QDir::toNativeSeparators(target);
    });
}

QFuture<QStringList> AppDatabase::listBackups()
{
    return FutureChain::run(&m_pool, [] { return BackupFiles::list(); });
}

QFuture<QString> AppDatabase::getBackupFolder()
{
    return _run([](SQLite::Database&) { return QDir::toNativeSeparators(BackupFiles::folder()); });
}

QFuture<void> AppDatabase::setBackupFolder(const QString& path)
{
    return _run([path](SQLite::Database&) { BackupFiles::chooseFolder(path); });
}

QFuture<QList<BackupCopy>> AppDatabase::getBackupCopies()
{
    return FutureChain::run(&m_pool, [] {
        QList<BackupCopy> copies;
        for (const QString& file : BackupFiles::list())
            copies << BackupFiles::describe(file);
        return copies;
    });
}

QFuture<QString> AppDatabase::restoreBackup(const QString& file)
{
    return _runOnFile([this, file](const QString& live) {
        if (!QFileInfo(file).isFile())
            throw AppError(QStringLiteral("Файл бэкапа не найден"));
        // A file far larger than its pages is refused before it is copied at all.
        BackupCheck::requireSizeOfItsPages(file);
        // The chosen file is read through a private copy: it cannot change between its check and
        // the restore, and it is never written to (opening a file may finish its log). The copy
        // lives in the backups folder, where the next start removes it if this one is cut short.
        BackupFiles::ensureFolder();
        QTemporaryDir scratch(
            QDir(BackupFiles::folder()).filePath(BackupFiles::restoreScratchPrefix + QStringLiteral("XXXXXX")));
        if (!scratch.isValid())
            throw AppError(QStringLiteral("Не удалось подготовить восстановление: ") + scratch.errorString());
        const QString candidate = scratch.filePath(QStringLiteral("candidate.db"));
        BackupFiles::copyWithLogs(file, candidate);
        if (QFileInfo::exists(candidate + QStringLiteral("-journal")))
            SqliteBackup::settleJournal(candidate);
        BackupCheck::requireUsable(candidate); // before anything of the live file is touched
        bool keptAsBytes = false;
        const QString safety = _keepBeforeRestore(live, keptAsBytes);
        m_connection.close();
        try {
            SqliteBackup::replaceContent(candidate, live);
            m_connection.database(0, live); // the version rules run here: an older copy is upgraded
        } catch (...) {
            // Back to the database as it was, open and working; the failure is reported.
            m_connection.close();
            if (keptAsBytes)
                BackupFiles::copy(safety, live);
            else
                SqliteBackup::replaceContent(safety, live);
            m_connection.database(0, live);
            throw;
        }
        return QDir::toNativeSeparators(safety);
    });
}

QString AppDatabase::_keepBeforeRestore(const QString& live, bool& keptAsBytes)
{
    QString safety =
        QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now(), QStringLiteral("-before-restore")));
    // Never over an existing copy (the chosen one, say, restored within the same millisecond).
    for (int n = 2; QFileInfo::exists(safety); ++n) {
        safety = QDir(BackupFiles::folder())
                     .filePath(BackupFiles::fileName(Clock::now(), QStringLiteral("-before-restore-%1").arg(n)));
    }
    try {
        SqliteBackup::writeFile(m_connection.database(0, live).getHandle(), safety);
    } catch (const std::exception& error) {
        // A live file that no longer opens (or reads) is kept as it is, byte for byte: the restore
        // is what repairs it.
        qCWarning(appLog) << "The live database could not be copied as a database, kept as bytes:" << error.what();
        m_connection.close();
        BackupFiles::copy(live, safety);
        keptAsBytes = true;
    }
    return safety;
}

QFuture<void> AppDatabase::removeLeftovers()
{
    return _runOnFile([](const QString&) { BackupFiles::removeLeftovers(); });
}

QFuture<std::optional<QString>> AppDatabase::runAutomaticBackup()
{
    return _run([](SQLite::Database& db) -> std::optional<QString> {
        const QDate today = Clock::now().date();
        if (SettingsTable::get(db, SettingKeys::autoBackup) != QStringLiteral("1") ||
            BackupFiles::hasAutomaticOf(today))
            return std::nullopt;
        BackupFiles::ensureFolder();
        const QString target =
            QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now(), QStringLiteral("-auto")));
        SqliteBackup::writeFile(db.getHandle(), target);
        BackupFiles::pruneAutomatic();
        return QDir::toNativeSeparators(target);
    });
}
