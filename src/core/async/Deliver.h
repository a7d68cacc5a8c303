#pragma once

#include "AppError.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <exception>
#include <utility>

// Hands the outcome of `future` to `onResult` or `onFailed` on the interface thread, but only
// while `context` lives. The watcher is a child of `context`, so a page that closes before its
// data arrives simply never hears of it (a `.then(context, ...)` would assert in that case).
// `onFailed` receives the failure's text; without it a failure is dropped.
template <typename T, typename OnResult, typename OnFailed>
void deliver(QObject* context, QFuture<T> future, OnResult onResult, OnFailed onFailed)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onResult = std::move(onResult), onFailed = std::move(onFailed)]() mutable {
                         QFuture<T> done = watcher->future();
                         watcher->deleteLater();
                         QString failure;
                         try {
                             done.waitForFinished(); // rethrows a stored failure
                             if (done.isCanceled())
                                 return; // abandoned at shutdown: nobody is waiting any more
                             if constexpr (std::is_void_v<T>)
                                 onResult();
                             else
                                 onResult(done.result());
                             return;
                         } catch (const AppError& error) {
                             failure = error.message();
                         } catch (const std::exception& error) {
                             failure = QString::fromUtf8(error.what());
                         }
                         onFailed(failure);
                     });
    watcher->setFuture(future);
}

template <typename T, typename OnResult> void deliver(QObject* context, QFuture<T> future, OnResult onResult)
{
    deliver(context, std::move(future), std::move(onResult), [](const QString&) {});
}
