#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

struct ProcessCall
{
    QString program;
    QStringList arguments;
};

// How Windows Explorer is asked to select a file: "explorer.exe" with the one argument
// "/select," + full path, started directly (never through a shell).
ProcessCall explorerSelectCall(const QString& file);

// Shows `file` selected in the system's file manager: Explorer on Windows; elsewhere the
// desktop's file manager over D-Bus, or the containing folder when there is none. Fails when
// the file manager cannot be started.
QFuture<void> revealFile(const QString& file);
