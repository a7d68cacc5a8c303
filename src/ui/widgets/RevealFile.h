#pragma once

#include <QFuture>
#include <QString>

// Shows `file` selected in the system's file manager: Explorer on Windows (through the shell, so
// paths with spaces work); elsewhere the desktop's file manager over D-Bus. Falls back to opening
// the containing folder; fails when even that cannot be done.
QFuture<void> revealFile(const QString& file);
