#pragma once

#include <QString>

struct sqlite3;

// Copies of a database through SQLite's online backup: each is one consistent snapshot of the
// source, whatever another connection or process writes to it meanwhile (the copy waits for a
// writer's transaction or starts over), and the source's write-ahead log is part of it.
namespace SqliteBackup {
// Every page of `source` into the open `destination`, replacing its content.
void copyInto(sqlite3* source, sqlite3* destination);
// The database file `source` into the database file `target` in place, through a connection of
// its own: other connections to `target` (another instance) go on with the new content instead
// of losing their file. `target` keeps its own journal mode. A `target` that is not a database
// at all is replaced as a file.
void replaceContent(const QString& source, const QString& target);
// A snapshot of `source` as the file `target`, written beside it under a temporary name and
// renamed into place once complete (replacing a file of that name): a failed copy leaves nothing.
void writeFile(sqlite3* source, const QString& target);
// Opens the private copy `path` for writing once, so that SQLite rolls back the journal of a
// transaction it was copied in the middle of; nothing of the file's schema runs. A file that does
// not open is left as it is, for the check to refuse.
void settleJournal(const QString& path);
} // namespace SqliteBackup
