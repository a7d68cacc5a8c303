#include "TestMain.h"
#include "async/AppError.h"
#include "async/JoinFutures.h"

#include <QPromise>

namespace {

template <typename T> QFuture<T> started(QPromise<T>& promise)
{
    promise.start();
    return promise.future();
}

QString failureOf(QFuture<std::tuple<int, QString, double>> joined)
{
    try {
        joined.waitForFinished();
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}

} // namespace

class JoinFuturesTest : public QObject
{
    Q_OBJECT

public:
    explicit JoinFuturesTest(TestHome&) {}

private slots:
    void resultsKeepTheirPositionsWhateverOrderTheyFinish();
    void firstFailureInTheArgumentListWins();
    void aCanceledPartCancelsTheJoin();
    void partsAlreadyFinished();
};

void JoinFuturesTest::resultsKeepTheirPositionsWhateverOrderTheyFinish()
{
    QPromise<int> number;
    QPromise<QString> text;
    QPromise<double> amount;
    auto joined = joinFutures(started(number), started(text), started(amount));

    amount.addResult(2.5);
    amount.finish();
    text.addResult("два");
    text.finish();
    QVERIFY(!joined.isFinished());
    number.addResult(1);
    number.finish();

    QVERIFY(joined.isFinished());
    QCOMPARE(joined.result(), std::make_tuple(1, QString("два"), 2.5));
}

void JoinFuturesTest::firstFailureInTheArgumentListWins()
{
    QPromise<int> number;
    QPromise<QString> text;
    QPromise<double> amount;
    auto joined = joinFutures(started(number), started(text), started(amount));

    // The later argument fails first; the earlier one's failure is the one reported.
    amount.setException(AppError("третий"));
    amount.finish();
    text.setException(AppError("второй"));
    text.finish();
    number.addResult(1);
    number.finish();

    QCOMPARE(failureOf(joined), QString("второй"));
}

void JoinFuturesTest::aCanceledPartCancelsTheJoin()
{
    QPromise<int> number;
    QPromise<QString> text;
    QPromise<double> amount;
    auto joined = joinFutures(started(number), started(text), started(amount));

    number.addResult(1);
    number.finish();
    text.future().cancel();
    text.finish();
    amount.addResult(2.5);
    amount.finish();

    QVERIFY(joined.isFinished());
    QVERIFY(joined.isCanceled());
    QCOMPARE(joined.resultCount(), 0);
}

void JoinFuturesTest::partsAlreadyFinished()
{
    auto joined = joinFutures(QtFuture::makeReadyFuture(7), QtFuture::makeReadyFuture(QString("готово")));
    QVERIFY(joined.isFinished());
    QCOMPARE(joined.result(), std::make_tuple(7, QString("готово")));
}

BREVINK_TEST_MAIN(JoinFuturesTest, QCoreApplication)
#include "tst_join_futures.moc"
