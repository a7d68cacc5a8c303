#include "TestHome.h"

#include "Await.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/DocumentsFolder.h"
#include "data/LocalSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

TestHome::TestHome()
{
    qputenv("HOME", m_dir.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
        qunsetenv(name);
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    // Documents too: on Windows the system's does not follow HOME, and reset() empties it.
    DocumentsFolder::setForTesting(m_dir.filePath(QStringLiteral("Documents")));
}

TestHome::~TestHome() = default;

QString TestHome::documentsPath() const
{
    return DocumentsFolder::path();
}

QString TestHome::databasePath() const
{
    return QDir(documentsPath()).filePath(QStringLiteral("brevink.db"));
}

void TestHome::execSql(const QString& sql) const
{
    // The application may be reading at this moment (the home page loads as the window opens).
    SQLite::Database file(databasePath().toStdString(), SQLite::OPEN_READWRITE, 5000);
    file.exec(sql.toStdString());
}

QString TestHome::rowText(const QString& sql, qint64 id) const
{
    SQLite::Database file(databasePath().toStdString(), SQLite::OPEN_READONLY, 5000);
    SQLite::Statement query(file, sql.toStdString());
    query.bind(1, static_cast<int64_t>(id));
    if (!query.executeStep())
        return {};
    QStringList cells;
    for (int i = 0; i < query.getColumnCount(); ++i)
        cells << (query.getColumn(i).isNull() ? QStringLiteral("NULL")
                                              : QString::fromUtf8(query.getColumn(i).getText()));
    return cells.join(QLatin1Char('|'));
}

void TestHome::reset()
{
    await(AppDatabase::instance().closeDatabase());
    // Only ever the folder a TestHome made: never a user's own Documents.
    if (!DocumentsFolder::isForTesting())
        qFatal("TestHome::reset without a TestHome: refusing to empty %s", qPrintable(DocumentsFolder::path()));
    QDir(DocumentsFolder::path()).removeRecursively();
    LocalSettings::clearForTesting();
    Clock::resetForTesting();
}
