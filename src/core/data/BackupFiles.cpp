#include "BackupFiles.h"

#include "async/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <sqlite3.h>

namespace {
const QString automaticSuffix = QStringLiteral("-auto");

// A read-only handle on `path`, closed with the object.
class ReadOnlyDatabase
{
public:
    explicit ReadOnlyDatabase(const QString& path)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK)
            m_failure = QString::fromUtf8(m_handle ? sqlite3_errmsg(m_handle) : sqlite3_errstr(rc));
    }
    ~ReadOnlyDatabase() { sqlite3_close(m_handle); }
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    const QString& failure() const { return m_failure; }

    // The first cell of the first row of `sql` as text; on failure empty, with failure() set.
    QString firstText(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        QString text;
        if (sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW)
                text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            else if (rc != SQLITE_DONE)
                m_failure = QString::fromUtf8(sqlite3_errmsg(m_handle));
        } else {
            m_failure = QString::fromUtf8(sqlite3_errmsg(m_handle));
        }
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* m_handle = nullptr;
    QString m_failure;
};
} // namespace

QString BackupFiles::folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("backups"));
}

QString BackupFiles::fileName(const QDateTime& time, const QString& suffix)
{
    // The clock gives milliseconds; the microseconds, always zero, are left out.
    QString stamp = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    stamp.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    return QStringLiteral("brevink-") + stamp + suffix + QStringLiteral(".db");
}

QStringList BackupFiles::list()
{
    QStringList files;
    const QDir dir(folder());
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (entry.absoluteFilePath().toLower().endsWith(QStringLiteral(".db")))
            files << QDir::toNativeSeparators(entry.absoluteFilePath());
    }
    std::sort(files.begin(), files.end(), std::greater<>()); // code unit order, newest first
    return files;
}

void BackupFiles::ensureFolder()
{
    const QString path = folder();
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        throw AppError(QStringLiteral("Не удалось создать папку бэкапов: ") + QDir::toNativeSeparators(path));
}

void BackupFiles::copy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не удалось прочитать файл %1: %2").arg(from, source.errorString()));
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Не удалось записать файл %1: %2").arg(to, target.errorString()));
    QByteArray chunk;
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (target.write(chunk) != chunk.size())
            break; // the commit below reports it and removes the temporary file
    }
    if (source.error() != QFileDevice::NoError)
        target.cancelWriting();
    if (!target.commit())
        throw AppError(QStringLiteral("Не удалось записать файл %1: %2").arg(to, target.errorString()));
}

void BackupFiles::requireUsableDatabase(const QString& path)
{
    const QString prefix = QStringLiteral("Файл не является рабочей базой Brevink: ");
    ReadOnlyDatabase db(path);
    const QString check = db.failure().isEmpty() ? db.firstText("PRAGMA quick_check") : QString();
    if (!db.failure().isEmpty())
        throw AppError(prefix + db.failure());
    if (check != QLatin1String("ok"))
        throw AppError(prefix + check);
    const QString tables = db.firstText(
        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('operations', 'projects', 'categories')");
    if (tables != QLatin1String("3"))
        throw AppError(prefix + QStringLiteral("в нём нет таблиц операций"));
}

QString BackupFiles::quickCheck(const QString& path)
{
    ReadOnlyDatabase db(path);
    const QString check = db.failure().isEmpty() ? db.firstText("PRAGMA quick_check") : QString();
    return db.failure().isEmpty() ? check : db.failure();
}

void BackupFiles::pruneAutomatic(int keep)
{
    int kept = 0;
    for (const QString& file : list()) { // newest first
        if (!file.endsWith(automaticSuffix + QStringLiteral(".db")))
            continue; // hand-made and safety copies are never removed
        if (++kept > keep)
            QFile::remove(file);
    }
}

bool BackupFiles::hasAutomaticOf(QDate day)
{
    const QString prefix = QStringLiteral("brevink-") + day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T');
    for (const QString& file : list()) {
        const QString name = QFileInfo(file).fileName();
        if (name.startsWith(prefix) && name.endsWith(automaticSuffix + QStringLiteral(".db")))
            return true;
    }
    return false;
}
