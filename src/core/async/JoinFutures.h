#pragma once

#include "FutureChain.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace JoinFuturesDetail {

// What the joined future is waiting for. It holds the parts' outcomes, never the parts
// themselves: each part holds this through its continuation, and a reference back would make
// a cycle that outlives both (Qt 6.4's own `QtFuture::whenAll` leaks every join that way).
template <typename... T> class Join
{
public:
    QFuture<std::tuple<T...>> start()
    {
        m_promise.start();
        return m_promise.future();
    }

    template <std::size_t I, typename Part> void take(Part done)
    {
        const QMutexLocker lock(&m_mutex);
        try {
            done.waitForFinished(); // rethrows the part's failure, which also counts as canceled
            if (done.isCanceled())
                m_canceled = true;
            else
                std::get<I>(m_results) = done.result();
        } catch (...) {
            m_failures[I] = std::current_exception();
        }
        if (++m_taken == sizeof...(T))
            finish();
    }

private:
    void finish()
    {
        // The first failure in the argument list wins, whatever order the parts finished in.
        for (const std::exception_ptr& failure : m_failures) {
            if (failure) {
                m_promise.setException(failure);
                m_promise.finish();
                return;
            }
        }
        if (m_canceled)
            m_promise.future().cancel(); // abandoned at shutdown: nobody waits for the rest
        else
            m_promise.addResult(
                std::apply([](auto&... part) { return std::tuple<T...>{std::move(*part)...}; }, m_results));
        m_promise.finish();
    }

    QMutex m_mutex;
    QPromise<std::tuple<T...>> m_promise;
    std::tuple<std::optional<T>...> m_results;
    std::array<std::exception_ptr, sizeof...(T)> m_failures;
    bool m_canceled = false;
    std::size_t m_taken = 0;
};

} // namespace JoinFuturesDetail

// One future for several that run together: its result holds theirs by position, whatever
// order they finish in. When any of them fails, the joined future fails with the failure of
// the first one in the argument list that failed; when one is canceled (the database closing),
// the joined future is canceled.
template <typename... T> QFuture<std::tuple<T...>> joinFutures(QFuture<T>... futures)
{
    auto join = std::make_shared<JoinFuturesDetail::Join<T...>>();
    QFuture<std::tuple<T...>> joined = join->start();
    std::tuple<QFuture<T>...> parts{futures...};
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (FutureChain::chain(
             std::get<I>(parts),
             [join](std::tuple_element_t<I, std::tuple<QFuture<T>...>> done) { join->template take<I>(done); }),
         ...);
    }
    (std::index_sequence_for<T...>{});
    return joined;
}
