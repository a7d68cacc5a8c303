#pragma once

#include <QByteArray>
#include <QString>

// Files that leave the application: written whole (aside, then renamed into place, so a failed
// write leaves no partial file), UTF-8 as given, no byte-order mark.
class ExportFiles
{
public:
    // Writes `content` as `fileName` in Documents/exports (created with its parents); gives the
    // full native path. Fails with an AppError naming the folder or the file.
    static QString writeToExports(const QString& fileName, const QByteArray& content);
    // Writes `content` at `path`, replacing any file there.
    static void write(const QString& path, const QByteArray& content);

    // A text field in double quotes, each double quote inside doubled; nothing else escaped.
    static QString quoted(const QString& text);
};
