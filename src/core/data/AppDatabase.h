#pragma once

#include "DatabaseConnection.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <optional>

// The single data-access object. It owns the one SQLite connection and one database worker;
// every query and write runs on that worker, one at a time in the order issued, and its result
// (or failure, as an AppError) is handed back through the returned future. Call it from the
// interface thread only.
class AppDatabase final : public QObject
{
    Q_OBJECT

public:
    static AppDatabase& instance();
    ~AppDatabase() override;

    // Full path of brevink.db: the path of this run's last open, else where it would be.
    QString databasePath() const;

    // Closes the connection; the next request opens the file again.
    QFuture<void> closeDatabase();

    // Settings (app_settings).
    QFuture<std::optional<QString>> getSetting(const QString& key);
    QFuture<void> setSetting(const QString& key, const QString& value);
    QFuture<double> _doubleSetting(const QString& key, double defaultValue);

Q_SIGNALS:
    // A connection has been opened (emitted on the interface thread).
    void opened();

private:
    explicit AppDatabase(QObject* parent);
    Q_DISABLE_COPY_MOVE(AppDatabase)

    static QString _documentsDatabasePath();
    int _attemptForRequest();

    // Runs `job(SQLite::Database&)` on the worker with the open connection (AppDatabaseRun.h).
    template <typename Job> auto _run(Job job);

    static QPointer<AppDatabase> s_instance;

    QThreadPool m_pool;
    DatabaseConnection m_connection; // touched on the worker only
    QString m_path;                  // remembered path of the last open
    int m_lastAttempt = 0;
    int m_pendingAttempt = 0;    // the last open started, 0 once its outcome is known
    QFuture<void> m_pendingOpen; // that open
    bool m_open = false;         // whether the last open succeeded
};
