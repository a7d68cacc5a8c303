// AppDatabase: diagnostics, backups and restore.

#include "AppDatabase.h"

#include "AppDatabaseRun.h"
#include "BackupFiles.h"
#include "Clock.h"
#include "DatabaseSchema.h"
#include "SettingKeys.h"
#include "SettingsTable.h"
#include "SqlRows.h"

#include <QDir>
#include <QFileInfo>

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
    return _runOnFile([this](const QString& live) {
        BackupFiles::ensureFolder();
        const QString target = QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now()));
        _copyClosed(live, target);
        return QDir::toNativeSeparators(target);
    });
}

QFuture<QStringList> AppDatabase::listBackups()
{
    return QtConcurrent::run(&m_pool, [] { return BackupFiles::list(); });
}

QFuture<void> AppDatabase::restoreBackup(const QString& file)
{
    return _runOnFile([this, file](const QString& live) {
        if (!QFileInfo(file).isFile())
            throw AppError(QStringLiteral("Файл бэкапа не найден"));
        BackupFiles::requireUsableDatabase(file); // before anything of the live file is touched
        BackupFiles::ensureFolder();
        QString safety = QDir(BackupFiles::folder())
                             .filePath(BackupFiles::fileName(Clock::now(), QStringLiteral("-before-restore")));
        // Never over an existing copy (the chosen one, say, restored within the same millisecond).
        for (int n = 2; QFileInfo::exists(safety); ++n) {
            safety = QDir(BackupFiles::folder())
                         .filePath(BackupFiles::fileName(Clock::now(), QStringLiteral("-before-restore-%1").arg(n)));
        }
        _copyClosed(live, safety);
        m_connection.close();
        try {
            BackupFiles::copy(file, live);
            m_connection.database(0, live); // the version rules run here: an older copy is upgraded
        } catch (...) {
            // Back to the database as it was, open and working; the failure is reported.
            m_connection.close();
            BackupFiles::copy(safety, live);
            m_connection.database(0, live);
            throw;
        }
    });
}

QFuture<std::optional<QString>> AppDatabase::runAutomaticBackup()
{
    return _runOnFile([this](const QString& live) -> std::optional<QString> {
        SQLite::Database& db = m_connection.database(0, live);
        const QDate today = Clock::now().date();
        if (SettingsTable::get(db, SettingKeys::autoBackup) != QStringLiteral("1") ||
            BackupFiles::hasAutomaticOf(today))
            return std::nullopt;
        BackupFiles::ensureFolder();
        const QString target =
            QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now(), QStringLiteral("-auto")));
        _copyClosed(live, target);
        BackupFiles::pruneAutomatic();
        return QDir::toNativeSeparators(target);
    });
}

void AppDatabase::_copyClosed(const QString& live, const QString& target)
{
    m_connection.database(0, live); // an absent file is created (and seeded) first
    m_connection.close();           // the copy is of a file nobody writes meanwhile
    try {
        BackupFiles::copy(live, target);
    } catch (...) {
        m_connection.database(0, live);
        throw;
    }
    m_connection.database(0, live);
}
