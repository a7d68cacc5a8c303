#include "TestMain.h"
#include "data/AppDatabase.h"
#include "instance/SingleInstance.h"

#include <QFileInfo>
#include <QFuture>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstanceTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;

    static QProcess* start(QObject* parent)
    {
        auto* process = new QProcess(parent);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(BREVINK_APP), {});
        return process;
    }

private Q_SLOTS:
    void init() { TestHome::reset(); }

    void laterClaimAsksTheFirstToComeForward();
    void lockOfAFinishedInstanceIsTakenOver();
    void secondStartOfTheApplicationEndsAndTheFirstStays();
};

// The later claim runs in a thread of its own, as a second process would, while the first one's
// events go on: it waits for the first to answer.
void SingleInstanceTest::laterClaimAsksTheFirstToComeForward()
{
    const QString path = AppDatabase::instance().databasePath();
    SingleInstance first(path);
    QVERIFY(first.claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    QFuture<bool> second = QtConcurrent::run([path] { return SingleInstance(path).claim(); });
    QTRY_VERIFY(second.isFinished());
    QVERIFY(!second.result());
    QCOMPARE(asked.size(), 1);
    // Another database (another user's) is another instance.
    SingleInstance other(path + QStringLiteral("-other"));
    QVERIFY(other.claim());
    QCOMPARE(asked.size(), 1);
}

void SingleInstanceTest::lockOfAFinishedInstanceIsTakenOver()
{
    const QString path = AppDatabase::instance().databasePath();
    {
        SingleInstance first(path);
        QVERIFY(first.claim());
    }
    SingleInstance next(path);
    QVERIFY(next.claim());
}

// The real program, started twice with the same home: the second start ends at once with 0 and
// leaves the first one running.
void SingleInstanceTest::secondStartOfTheApplicationEndsAndTheFirstStays()
{
#ifdef Q_OS_WIN
    // The started program keeps its file in the system's Documents folder, which on Windows does
    // not follow the test's home: only a throwaway Wine prefix may have it written there.
    if (!runningUnderWine())
        QSKIP("on Windows the program would write the user's own Documents folder; run under Wine");
    const QString lock =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/brevink.db.lock");
#else
    const QString lock = AppDatabase::instance().databasePath() + QStringLiteral(".lock");
#endif
    QProcess* first = start(this);
    QVERIFY(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 20000);
    QProcess* second = start(this);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QTest::qWait(200);
    QCOMPARE(first->state(), QProcess::Running);
    first->kill();
    QVERIFY(first->waitForFinished(10000));
}

BREVINK_TEST_MAIN(SingleInstanceTest, QCoreApplication)
#include "tst_single_instance.moc"
