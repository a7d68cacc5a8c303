#include "TestMain.h"
#include "async/AppError.h"
#include "async/FutureChain.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <atomic>

class FutureChainTest : public QObject
{
    Q_OBJECT

public:
    explicit FutureChainTest(TestHome&) {}

private slots:
    void aContinuationAttachedAsItsFutureFinishesRunsOnce();
    void aFutureFinishesOnlyUnderTheLock();
    void chainInPoolCarriesValueFailureAndCancellation_data();
    void chainInPoolCarriesValueFailureAndCancellation();
    void chainInPoolRunsInThePool();
    void aJobDroppedFromItsPoolIsCanceled();
};

namespace {
// A wait of a few microseconds. Not a sleep: Windows sleeps at least a timer tick (up to 15 ms),
// which turns twenty thousand rounds into minutes.
void pause(int microseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < qint64(microseconds) * 1000) {
    }
}
} // namespace

void FutureChainTest::aContinuationAttachedAsItsFutureFinishesRunsOnce()
{
    // Qt 6.4 runs a continuation twice (and crashes on the second run) when it is attached in the
    // instant between its future being marked finished and the future's continuations running.
    // Attaching at varying moments after the start walks through that instant many times.
    QThreadPool worker;
    worker.setMaxThreadCount(1);
    for (int round = 0; round < 20000; ++round) {
        const auto runs = std::make_shared<std::atomic<int>>(0);
        QFuture<int> future = FutureChain::run(&worker, [] { return 1; });
        pause(round % 3 == 0 ? 0 : round % 40); // attach before, during or after the finish
        FutureChain::chain(future, [runs](QFuture<int>) { ++*runs; }).waitForFinished();
        worker.waitForDone();
        if (*runs != 1)
            QFAIL(qPrintable(QString("round %1: the continuation ran %2 times").arg(round).arg(runs->load())));
    }
}

void FutureChainTest::aFutureFinishesOnlyUnderTheLock()
{
    QThreadPool worker;
    QSemaphore worked;
    QFuture<int> future;
    {
        const QMutexLocker lock(&FutureChain::mutex());
        future = FutureChain::run(&worker, [&worked] {
            worked.release();
            return 5;
        });
        QVERIFY(worked.tryAcquire(1, 5000));
        QThread::msleep(20);
        QVERIFY(!future.isFinished()); // done with its work, waiting to report it
    }
    QCOMPARE(future.result(), 5);
}

void FutureChainTest::chainInPoolCarriesValueFailureAndCancellation_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("canceled");

    QTest::newRow("value") << "value" << 42 << "" << false;
    QTest::newRow("the parent fails") << "fail parent" << 0 << "нет связи" << true;
    QTest::newRow("the continuation fails") << "fail continuation" << 0 << "не сложилось" << true;
    QTest::newRow("the parent is canceled") << "cancel" << 0 << "" << true;
}

void FutureChainTest::chainInPoolCarriesValueFailureAndCancellation()
{
    QFETCH(QString, outcome);
    QFETCH(int, value);
    QFETCH(QString, failure);
    QFETCH(bool, canceled);

    QPromise<int> parent;
    parent.start();
    const auto calls = std::make_shared<std::atomic<int>>(0);
    QFuture<int> doubled =
        FutureChain::chainInPool(parent.future(), QThreadPool::globalInstance(), [outcome, calls](int given) {
            ++*calls;
            if (outcome == "fail continuation")
                throw AppError("не сложилось");
            return given * 2;
        });
    if (outcome == "fail parent")
        parent.setException(AppError("нет связи"));
    else if (outcome == "cancel")
        parent.future().cancel();
    else
        parent.addResult(21);
    parent.finish();

    QString failed;
    try {
        doubled.waitForFinished();
    } catch (const AppError& error) {
        failed = error.message();
    }
    QCOMPARE(failed, failure);
    QCOMPARE(doubled.isCanceled(), canceled);
    if (!canceled)
        QCOMPARE(doubled.result(), value);
    QCOMPARE(calls->load(), outcome.startsWith("fail parent") || outcome == "cancel" ? 0 : 1);
}

void FutureChainTest::chainInPoolRunsInThePool()
{
    QThreadPool elsewhere;
    QThread* ranOn = nullptr;
    QFuture<bool> ran = FutureChain::chainInPool(QtFuture::makeReadyFuture(1), &elsewhere, [&ranOn](int) {
        ranOn = QThread::currentThread();
        return true;
    });
    QVERIFY(ran.result());
    QVERIFY(ranOn != QThread::currentThread());
}

void FutureChainTest::aJobDroppedFromItsPoolIsCanceled()
{
    QThreadPool worker;
    worker.setMaxThreadCount(1);
    QSemaphore release;
    QFuture<void> blocking = FutureChain::run(&worker, [&release] { release.acquire(); });
    QFuture<int> queued = FutureChain::run(&worker, [] { return 1; });
    const auto runs = std::make_shared<std::atomic<int>>(0);
    QFuture<void> after = FutureChain::chain(queued, [runs](QFuture<int>) { ++*runs; });

    worker.clear();
    release.release();
    blocking.waitForFinished();
    after.waitForFinished();

    // Dropped, the continuation goes unrun and its own future is canceled in turn: whoever waits
    // for it is released.
    QVERIFY(queued.isCanceled());
    QVERIFY(after.isCanceled());
    QCOMPARE(runs->load(), 0);
}

BREVINK_TEST_MAIN(FutureChainTest, QCoreApplication)
#include "tst_future_chain.moc"
