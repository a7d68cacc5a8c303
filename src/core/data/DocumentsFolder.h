#pragma once

#include <QString>

// The user's Documents folder, where the ledger (brevink.db), its exports and its backups live.
namespace DocumentsFolder {
QString path();
// Tests put every file of the program under `folder` instead: on Windows the system's Documents
// folder does not follow HOME, and a test must never touch the user's own. Empty: the system's.
void setForTesting(const QString& folder);
bool isForTesting();
} // namespace DocumentsFolder
