#include "BackupFiles.h"

#include "async/AppError.h"
#include "data/DocumentsFolder.h"
#include "data/LocalSettings.h"
#include "export/ExportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
const QString automaticSuffix = QStringLiteral("-auto");

} // namespace

QString BackupFiles::defaultFolder()
{
    return QDir(DocumentsFolder::path()).filePath(QStringLiteral("backups"));
}

QString BackupFiles::folder()
{
    const QString chosen = LocalSettings::preference(folderPreference);
    return chosen.isEmpty() ? defaultFolder() : chosen;
}

void BackupFiles::chooseFolder(const QString& path)
{
    if (path.isEmpty()) {
        LocalSettings::setPreference(folderPreference, QString());
        return;
    }
    // Another disk or a synced folder: it must take a file now, not at the first copy.
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!QDir().mkpath(folder))
        throw AppError(QStringLiteral("Не удалось создать папку «%1»").arg(QDir::toNativeSeparators(folder)));
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".brevink-probe-XXXXXX")));
    if (!probe.open())
        throw AppError(QStringLiteral("В папку «%1» нельзя записать: %2")
                           .arg(QDir::toNativeSeparators(folder), probe.errorString()));
    LocalSettings::setPreference(folderPreference, folder);
}

QString BackupFiles::fileName(const QDateTime& time, const QString& suffix)
{
    // The clock gives milliseconds; the microseconds, always zero, are left out.
    QString stamp = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    stamp.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    return QStringLiteral("brevink-") + stamp + suffix + QStringLiteral(".db");
}

BackupCopy BackupFiles::describe(const QString& path)
{
    static const QRegularExpression named(
        QStringLiteral("^brevink-(\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2}-\\d{3})(.*)\\.db$"),
        QRegularExpression::CaseInsensitiveOption);
    const QFileInfo info(path);
    BackupCopy copy;
    copy.path = path;
    copy.size = info.size();
    const QRegularExpressionMatch match = named.match(info.fileName());
    if (match.hasMatch())
        copy.time = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-ddTHH-mm-ss-zzz"));
    if (!copy.time.isValid())
        copy.time = info.lastModified(); // a copy put into the folder by hand
    const QString suffix = match.captured(2).toLower();
    if (suffix == automaticSuffix)
        copy.kind = BackupCopy::Kind::Automatic;
    else if (suffix.startsWith(QStringLiteral("-before-restore")))
        copy.kind = BackupCopy::Kind::BeforeRestore;
    return copy;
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

void BackupFiles::copyWithLogs(const QString& from, const QString& to)
{
    copy(from, to);
    // A copy in write-ahead mode keeps its newest rows in "-wal"; an interrupted one has "-journal".
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        if (QFileInfo(from + suffix).isFile())
            copy(from + suffix, to + suffix);
    }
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

void BackupFiles::removeLeftovers()
{
    const QDir::Filters hidden = QDir::Hidden | QDir::NoDotAndDotDot;
    QDir backups(folder());
    for (const QFileInfo& scratch :
         backups.entryInfoList({restoreScratchPrefix + QLatin1Char('*')}, QDir::Dirs | hidden))
        QDir(scratch.absoluteFilePath()).removeRecursively();
    for (const QFileInfo& part : backups.entryInfoList({QStringLiteral(".brevink-*.part")}, QDir::Files | hidden))
        QFile::remove(part.absoluteFilePath());
    const QDir exports = QFileInfo(ExportFiles::exportsPath(QStringLiteral("x"))).absoluteDir();
    for (const QFileInfo& part : exports.entryInfoList({QStringLiteral(".*.part")}, QDir::Files | hidden))
        QFile::remove(part.absoluteFilePath());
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
