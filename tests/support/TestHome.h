#pragma once

#include <QTemporaryDir>

// Points HOME (and so the Documents folder and the preference store) at a temporary folder for
// the whole test run. Construct it before the application object.
class TestHome
{
public:
    TestHome();
    ~TestHome();

    QString documentsPath() const;
    QString databasePath() const;

    // Runs SQL on brevink.db through a connection of the test's own, for rows whose writers
    // belong to other features.
    void execSql(const QString& sql) const;
    // The first row of `sql` with its one placeholder bound to `id`, cells joined by "|", NULL as
    // "NULL"; empty when there is no row.
    QString rowText(const QString& sql, qint64 id) const;

    // Back to a first start: the connection closed, no Documents folder, no preferences, the
    // real clock.
    static void reset();

private:
    QTemporaryDir m_dir;
};
