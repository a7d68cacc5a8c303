#pragma once

#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

struct sqlite3;
namespace SQLite {
class Database;
}

// The worker side of AppDatabase: owns the one SQLite connection. Every member runs on the
// database worker thread, one job at a time, so no locking is needed.
class DatabaseConnection
{
public:
    DatabaseConnection();
    ~DatabaseConnection();

    // The open connection. Jobs issued while an open was pending carry that open's number: the
    // first of them opens, and if that fails the others receive the very same failure instead of
    // opening again. Attempt 0 means "no open was pending when the job was issued".
    SQLite::Database& database(int attempt, const QString& path);

    // Called on the worker after every successful open.
    void setOnOpened(std::function<void()> onOpened) { m_onOpened = std::move(onOpened); }

    // Closes the connection and forgets it; the next job opens the file again.
    void close();
    // Stops the statement that runs right now; safe from any thread.
    void interrupt();

private:
    static std::unique_ptr<SQLite::Database> _openDatabase(const QString& path);

    std::unique_ptr<SQLite::Database> m_db;
    std::atomic<sqlite3*> m_handle{nullptr}; // the handle of m_db, published for interrupt()
    std::function<void()> m_onOpened;
    int m_failedAttempt = 0;
    std::exception_ptr m_failure;
};
