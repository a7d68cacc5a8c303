#pragma once

#include <QString>

// Whether a database file may become the live ledger. A copy to restore comes from outside the
// application's control: it may be damaged, of another program, or made to change what the
// application does (a trigger that deletes rows, a view in a table's place, a column more or
// less). Only this application's own tables, as the application makes them, with readable
// amounts and dates, pass.
class BackupCheck
{
public:
    // Fails with "Файл не является рабочей базой Brevink: <причина>" unless `path` passes.
    static void requireUsable(const QString& path);
    // Fails the same way when the file at `path` is larger than the pages its header counts: a
    // sparse file of gigabytes is refused before it is copied.
    static void requireSizeOfItsPages(const QString& path);
};
