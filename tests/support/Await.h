#pragma once

#include "async/AppError.h"

#include <QFuture>
#include <QTest>

// Test-only: spins the event loop until `future` has finished, then returns its result or
// rethrows its failure.
template <typename T> T awaitQuietly(QFuture<T> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 20000))
        qFatal("a database future did not finish");
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return future.result();
}

// As awaitQuietly, saying what failed: Qt Test reports an exception that escapes a test as
// "Caught unhandled exception" only.
template <typename T> T await(QFuture<T> future)
{
    try {
        return awaitQuietly(future);
    } catch (const AppError& error) {
        qWarning("the future failed: %s", error.what());
        throw;
    }
}

// The text of the future's failure, or an empty text when it succeeded.
template <typename T> QString failureOf(QFuture<T> future)
{
    try {
        awaitQuietly(future);
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}
