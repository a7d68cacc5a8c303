#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// A read-only handle on a database file that is not the application's own (a copy to restore):
// its schema is not trusted, so nothing in it (a trigger, a view, a function in an index) runs
// with the application's rights. Closed with the object.
class ReadOnlyDatabase
{
public:
    explicit ReadOnlyDatabase(const QString& path);
    ~ReadOnlyDatabase();
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    sqlite3* handle() const { return m_handle; }
    // Why the file could not be opened or the last statement failed; empty when all went well.
    const QString& failure() const { return m_failure; }

    // The first cell of the first row of `sql` as text; on failure empty, with failure() set.
    QString firstText(const QString& sql);
    // Every row of `sql`, each cell as text (NULL as an empty text); on failure what was read,
    // with failure() set.
    QList<QStringList> rows(const QString& sql);

private:
    sqlite3* m_handle = nullptr;
    QString m_failure;
};
