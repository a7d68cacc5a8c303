#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Files that leave the application: written whole (aside, then renamed into place, so a failed
// write leaves no partial file), UTF-8 as given, no byte-order mark.
class ExportFiles
{
public:
    // Writes `content` as `fileName` in Documents/exports (created with its parents); gives the
    // full native path. Fails with an AppError naming the folder or the file.
    static QString writeToExports(const QString& fileName, const QByteArray& content);
    // Where `fileName` goes in Documents/exports, the folder created with its parents.
    static QString exportsPath(const QString& fileName);
    // "<stem>-2027-01-04T12-00-00-000.<suffix>": a name that sorts by the moment and suits any
    // file system.
    static QString stampedName(const QString& stem, const QDateTime& moment, const QString& suffix);
    // Writes `content` at `path`, replacing any file there.
    static void write(const QString& path, const QByteArray& content);

    // A text field in double quotes, each double quote inside doubled, made inert as below.
    static QString quoted(const QString& text);
    // A spreadsheet takes a cell that starts with "=", "+", "-", "@", a tab or a carriage return
    // for a formula (a payment's purpose is written by whoever paid): such text gets an
    // apostrophe in front, so it stays text. Other text is unchanged.
    static QString inertText(const QString& text);
};
