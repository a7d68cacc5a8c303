#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/BackupFiles.h"
#include "data/Clock.h"
#include "data/SettingKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <SQLiteCpp/Database.h>

class BackupsTest : public QObject
{
    Q_OBJECT

public:
    explicit BackupsTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }
    void exec(const QString& sql) { m_home.execSql(sql); }

    QString backup()
    {
        // Names carry milliseconds; a step of the clock keeps two copies apart.
        Clock::setNowForTesting(Clock::now().addSecs(1));
        return await(db().createDatabaseBackup());
    }

    qint64 operationCount() { return await(db().getDiagnosticInfo()).operationCount; }

    QByteArray liveBytes()
    {
        await(db().closeDatabase());
        QFile live(db().databasePath());
        live.open(QIODevice::ReadOnly);
        return live.readAll();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 3, 15), QTime(10, 20, 30, 123)));
        await(db().getBaseCurrency());
    }

    void namesAndOrder();
    void diagnosticsCountsAndSize();
    void restoreBringsBackTheCopy();
    void restoreUpgradesAnOlderCopy();
    void refusedRestoresChangeNothing_data();
    void refusedRestoresChangeNothing();
    void copyThatCannotBeWrittenLeavesNothing();
    void automaticBackupOncePerDayKeepsTen();
};

void BackupsTest::namesAndOrder()
{
    QCOMPARE(BackupFiles::fileName(QDateTime(QDate(2025, 3, 15), QTime(9, 5, 7, 42))),
             QStringLiteral("brevink-2025-03-15T09-05-07-042.db"));
    QVERIFY(await(db().listBackups()).isEmpty());
    QVERIFY(!QFileInfo::exists(BackupFiles::folder()));
    const QString first = backup(); // creates the folder
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("brevink-2025-03-15T10-20-31-123.db"));
    QCOMPARE(await(db().listBackups()), QStringList{first});
    const QString second = backup();
    const QDir folder(BackupFiles::folder());
    write(folder.filePath("old.DB"), "x");
    write(folder.filePath("notes.txt"), "x");
    QVERIFY(folder.mkdir("sub.db"));
    QCOMPARE(await(db().listBackups()),
             (QStringList{QDir::toNativeSeparators(folder.filePath("old.DB")), second, first}));
    QCOMPARE(QFileInfo(second).size(), QFileInfo(db().databasePath()).size());
    QCOMPARE(operationCount(), 2); // the database is open again after the copy
}

void BackupsTest::diagnosticsCountsAndSize()
{
    const DiagnosticInfo info = await(db().getDiagnosticInfo());
    QCOMPARE(info.schemaVersion, 5);
    QCOMPARE(info.databasePath, db().databasePath());
    QCOMPARE(info.fileSize, QFileInfo(db().databasePath()).size());
    QCOMPARE((QList<qint64>{info.projectCount, info.categoryCount, info.operationCount, info.recurringCount,
                            info.currencyCount}),
             (QList<qint64>{1, 2, 2, 1, 3}));
    QCOMPARE(info.integrity, QStringLiteral("ok"));
    QVERIFY(info.lastBackup.isEmpty());
    backup();
    QVERIFY(!await(db().getDiagnosticInfo()).lastBackup.isEmpty());
}

void BackupsTest::restoreBringsBackTheCopy()
{
    const QString before = backup();
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
         "VALUES ('INCOME', 777, '2025-03-10', 1, 1)");
    QCOMPARE(operationCount(), 3);
    await(db().restoreBackup(before));
    QCOMPARE(operationCount(), 2);
    // The database as it was is kept among the copies, and can itself be restored.
    const QStringList copies = await(db().listBackups());
    QCOMPARE(copies.size(), 2);
    const QString safety = copies.first() == before ? copies.last() : copies.first();
    QVERIFY(safety.endsWith(QStringLiteral("-before-restore.db")));
    await(db().restoreBackup(safety));
    QCOMPARE(operationCount(), 3);
}

void BackupsTest::restoreUpgradesAnOlderCopy()
{
    const QString copy = backup();
    {
        SQLite::Database old(copy.toStdString(), SQLite::OPEN_READWRITE);
        old.exec("PRAGMA user_version = 4");
    }
    await(db().restoreBackup(copy));
    await(db().closeDatabase());
    SQLite::Database live(db().databasePath().toStdString());
    QCOMPARE(live.execAndGet("PRAGMA user_version").getInt(), 5);
}

void BackupsTest::refusedRestoresChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty with `missing`: the file is deleted
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("failure");
    QTest::newRow("deleted after listing") << QByteArray() << true << "Файл бэкапа не найден";
    QTest::newRow("not a database") << QByteArray("просто текст, не база данных") << false
                                    << "Файл не является рабочей базой Brevink: file is not a database";
    QTest::newRow("zero length") << QByteArray() << false
                                 << "Файл не является рабочей базой Brevink: в нём нет таблиц операций";
    QTest::newRow("truncated") << QByteArray("truncate") << false << "Файл не является рабочей базой Brevink: ";
}

void BackupsTest::refusedRestoresChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    QFETCH(QString, failure);
    QString copy = backup();
    if (missing) {
        QFile::remove(copy);
    } else if (content == "truncate") {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
    } else {
        write(copy, content);
    }
    const QByteArray bytes = liveBytes();
    const QString message = failureOf(db().restoreBackup(copy));
    QVERIFY2(message.startsWith(failure), qPrintable(message));
    QCOMPARE(liveBytes(), bytes);
    QCOMPARE(operationCount(), 2);
    QCOMPARE(await(db().listBackups()).size(), missing ? 0 : 1); // no safety copy was made
}

void BackupsTest::copyThatCannotBeWrittenLeavesNothing()
{
    // A file where the folder should be: the folder cannot be made.
    QDir().mkpath(QFileInfo(BackupFiles::folder()).path());
    write(BackupFiles::folder(), "not a folder");
    QVERIFY(failureOf(db().createDatabaseBackup()).startsWith(QStringLiteral("Не удалось создать папку бэкапов: ")));
    QCOMPARE(operationCount(), 2);
    QFile::remove(BackupFiles::folder());

    // A target that cannot be written (a folder holds its name): the copy fails at the rename
    // and leaves no file behind, not even its temporary one.
    QDir().mkpath(QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now())));
    const QString message = failureOf(db().createDatabaseBackup());
    QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать файл ")), qPrintable(message));
    QVERIFY(QDir(BackupFiles::folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(operationCount(), 2); // still open and working
}

void BackupsTest::automaticBackupOncePerDayKeepsTen()
{
    QCOMPARE(await(db().runAutomaticBackup()), std::nullopt); // off by default
    await(db().setSetting(SettingKeys::autoBackup, QStringLiteral("1")));
    const QString handMade = backup();
    QVERIFY(await(db().runAutomaticBackup()).has_value());
    QCOMPARE(await(db().runAutomaticBackup()), std::nullopt); // once a day
    for (int day = 1; day <= 10; ++day) {
        Clock::setNowForTesting(Clock::now().addDays(1));
        QVERIFY(await(db().runAutomaticBackup()).has_value());
    }
    const QStringList copies = await(db().listBackups());
    QCOMPARE(copies.size(), 11); // ten automatic ones and the hand-made one
    QVERIFY(copies.contains(handMade));
    QVERIFY(!copies.contains(QDir::toNativeSeparators(
        QDir(BackupFiles::folder())
            .filePath(BackupFiles::fileName(QDateTime(QDate(2025, 3, 15), QTime(10, 20, 31, 123)),
                                            QStringLiteral("-auto"))))));
    QCOMPARE(copies.first(),
             QDir::toNativeSeparators(
                 QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now(), QStringLiteral("-auto")))));
}

BREVINK_TEST_MAIN(BackupsTest, QCoreApplication)
#include "tst_backups.moc"
