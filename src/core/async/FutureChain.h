#pragma once

#include <QFuture>
#include <QMutexLocker>
#include <QPromise>
#include <QRecursiveMutex>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

// Futures that other futures continue from.
//
// Qt 6.4's `QFuture::then` has a race: attached to a future whose worker has just marked it
// finished but has not yet run its continuations, the new continuation runs at once and is
// stored as well, so the worker runs it a second time, on a moved-from promise (a crash). The
// window is a few instructions wide; a ten-year ledger's screens open enough futures to meet it.
//
// Here, every future that something continues from is finished while `mutex()` is held, and
// every continuation is attached while it is held, so the attaching thread sees a future
// either not finished yet or finished with its continuations already run. Continuations are
// therefore attached with `chain` or `chainInPool`, never with `.then` directly, and work whose
// future may be continued is started with `run` rather than `QtConcurrent::run`. A continuation
// runs under the lock, so it never waits for a future still running (one issued earlier to the
// same worker is done; that is what the continuations here rely on).
namespace FutureChain {

// Outermost in the lock order: taken before any lock of Qt's futures. Recursive because
// finishing one future runs continuations that finish others.
QRecursiveMutex& mutex();

namespace Detail {

template <typename R> using SharedPromise = std::shared_ptr<QPromise<R>>;

// A promise dropped unfinished (a job cleared from its pool at shutdown) reports itself
// canceled and runs its continuations: that too happens under the lock.
template <typename R> SharedPromise<R> makePromise()
{
    SharedPromise<R> promise(new QPromise<R>, [](QPromise<R>* dropped) {
        const QMutexLocker lock(&mutex());
        delete dropped;
    });
    promise->start();
    return promise;
}

template <typename R> void finish(QPromise<R>& promise)
{
    const QMutexLocker lock(&mutex());
    promise.finish();
}

template <typename R, typename Work> void fulfil(QPromise<R>& promise, Work& work)
{
    try {
        if constexpr (std::is_void_v<R>)
            work();
        else
            promise.addResult(work());
    } catch (...) {
        promise.setException(std::current_exception());
    }
    finish(promise);
}

} // namespace Detail

// `QtConcurrent::run(pool, job)` whose future can safely be continued.
template <typename Job> auto run(QThreadPool* pool, Job job) -> QFuture<std::invoke_result_t<Job>>
{
    using Result = std::invoke_result_t<Job>;
    Detail::SharedPromise<Result> promise = Detail::makePromise<Result>();
    QFuture<Result> future = promise->future();
    pool->start([promise, job = std::move(job)]() mutable { Detail::fulfil(*promise, job); });
    return future;
}

// `future.then(continuation)`, run on the thread that finishes `future` (or at once, here,
// when it is finished already). A failure or cancellation of `future` passes to the result
// without calling `continuation` when it takes the value; it may take the whole QFuture instead.
template <typename T, typename Continuation> auto chain(QFuture<T> future, Continuation continuation)
{
    const QMutexLocker lock(&mutex());
    return future.then(QtFuture::Launch::Sync, std::move(continuation));
}

// `continuation(value)` run in `pool` once `future` has its value, so that neither the
// interface nor the thread that finished `future` waits for it. A failure of `future` passes
// to the result; a cancellation (the database closing) cancels it.
template <typename T, typename Continuation>
auto chainInPool(QFuture<T> future, QThreadPool* pool, Continuation continuation)
    -> QFuture<std::invoke_result_t<Continuation, const T&>>
{
    using Result = std::invoke_result_t<Continuation, const T&>;
    Detail::SharedPromise<Result> promise = Detail::makePromise<Result>();
    QFuture<Result> result = promise->future();
    chain(future, [promise, pool, continuation = std::move(continuation)](QFuture<T> done) mutable {
        pool->start([promise, done, continuation = std::move(continuation)]() mutable {
            try {
                done.waitForFinished(); // rethrows the failure of `future`
            } catch (...) {
                promise->setException(std::current_exception());
                Detail::finish(*promise);
                return;
            }
            if (done.isCanceled()) {
                promise->future().cancel();
                Detail::finish(*promise);
                return;
            }
            auto work = [&]() -> Result { return continuation(done.result()); };
            Detail::fulfil(*promise, work);
        });
    });
    return result;
}

} // namespace FutureChain
