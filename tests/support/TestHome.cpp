#include "TestHome.h"

#include "Await.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/LocalSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <SQLiteCpp/Database.h>

TestHome::TestHome()
{
    qputenv("HOME", m_dir.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
        qunsetenv(name);
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}

TestHome::~TestHome() = default;

QString TestHome::documentsPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString TestHome::databasePath() const
{
    return QDir(documentsPath()).filePath(QStringLiteral("brevink.db"));
}

void TestHome::execSql(const QString& sql) const
{
    SQLite::Database file(databasePath().toStdString(), SQLite::OPEN_READWRITE);
    file.exec(sql.toStdString());
}

void TestHome::reset()
{
    await(AppDatabase::instance().closeDatabase());
    QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
    LocalSettings::clearForTesting();
    Clock::resetForTesting();
}
