#include "ReadOnlyDatabase.h"

#include <sqlite3.h>

ReadOnlyDatabase::ReadOnlyDatabase(const QString& path)
{
    // SQLite takes file names in UTF-8 on every platform.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        m_failure = QString::fromUtf8(m_handle ? sqlite3_errmsg(m_handle) : sqlite3_errstr(rc));
        return;
    }
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

ReadOnlyDatabase::~ReadOnlyDatabase()
{
    sqlite3_close(m_handle);
}

QString ReadOnlyDatabase::firstText(const QString& sql)
{
    const QList<QStringList> all = rows(sql);
    return all.isEmpty() || all.first().isEmpty() ? QString() : all.first().first();
}

QList<QStringList> ReadOnlyDatabase::rows(const QString& sql)
{
    QList<QStringList> result;
    if (!m_failure.isEmpty())
        return result;
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        m_failure = QString::fromUtf8(sqlite3_errmsg(m_handle));
        return result;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row << QString::fromUtf8(cell, sqlite3_column_bytes(statement, column));
        }
        result << row;
    }
    if (rc != SQLITE_DONE)
        m_failure = QString::fromUtf8(sqlite3_errmsg(m_handle));
    sqlite3_finalize(statement);
    return result;
}
