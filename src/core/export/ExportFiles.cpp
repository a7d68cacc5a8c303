#include "ExportFiles.h"

#include "async/AppError.h"
#include "data/DocumentsFolder.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

QString ExportFiles::writeToExports(const QString& fileName, const QByteArray& content)
{
    const QString path = exportsPath(fileName);
    write(path, content);
    return QDir::toNativeSeparators(path);
}

QString ExportFiles::exportsPath(const QString& fileName)
{
    const QDir documents(DocumentsFolder::path());
    const QString folder = documents.filePath(QStringLiteral("exports"));
    if (!QDir().mkpath(folder))
        throw AppError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(folder)));
    return QDir(folder).filePath(fileName);
}

void ExportFiles::write(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw AppError(
            QStringLiteral("Не удалось записать файл %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

QString ExportFiles::quoted(const QString& text)
{
    QString doubled = inertText(text);
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString ExportFiles::inertText(const QString& text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
}

QString ExportFiles::stampedName(const QString& stem, const QDateTime& moment, const QString& suffix)
{
    // Milliseconds always; the clock gives no finer part, so microseconds never follow.
    QString stamp = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    stamp.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    return stem + QLatin1Char('-') + stamp + QLatin1Char('.') + suffix;
}
