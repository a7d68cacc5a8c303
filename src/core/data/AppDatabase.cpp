#include "AppDatabase.h"

#include "data/AppDatabaseRun.h"
#include "data/DocumentsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

QPointer<AppDatabase> AppDatabase::s_instance;

AppDatabase& AppDatabase::instance()
{
    // Lives as long as the application object, which closes the connection cleanly at exit.
    if (!s_instance) {
        Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
        s_instance = new AppDatabase(QCoreApplication::instance());
    }
    return *s_instance;
}

AppDatabase::AppDatabase(QObject* parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1); // one worker: statements run one at a time, in order
    m_pool.setExpiryTimeout(-1); // and always on the same thread
    m_connection.setOnOpened([this] { QMetaObject::invokeMethod(this, &AppDatabase::opened, Qt::QueuedConnection); });
}

AppDatabase::~AppDatabase()
{
    // Queued jobs are dropped, the running statement is cut short, and the connection closes
    // on the worker before the worker stops.
    m_pool.clear();
    m_connection.interrupt();
    m_pool.start([this] { m_connection.close(); });
    m_pool.waitForDone();
}

QString AppDatabase::databasePath() const
{
    return m_path.isEmpty() ? _documentsDatabasePath() : m_path;
}

QString AppDatabase::_documentsDatabasePath()
{
    const QString documents = DocumentsFolder::path();
    return QDir::toNativeSeparators(QDir(documents).filePath(QStringLiteral("brevink.db")));
}

int AppDatabase::_attemptForRequest()
{
    if (m_pendingAttempt != 0) {
        if (!m_pendingOpen.isFinished())
            return m_pendingAttempt;          // wait for that same open and share its outcome
        m_open = !m_pendingOpen.isCanceled(); // a failed future counts as canceled
        m_pendingAttempt = 0;
    }
    if (m_open)
        return 0;

    const int attempt = ++m_lastAttempt;
    m_pendingAttempt = attempt;
    m_path = _documentsDatabasePath();
    m_pendingOpen = FutureChain::run(
        &m_pool, [this, attempt, path = m_path] { withAppErrors([&] { m_connection.database(attempt, path); }); });
    return attempt;
}

QFuture<void> AppDatabase::closeDatabase()
{
    m_open = false;
    m_pendingAttempt = 0;
    return FutureChain::run(&m_pool, [this] { m_connection.close(); });
}
