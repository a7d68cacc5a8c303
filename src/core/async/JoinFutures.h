#pragma once

#include <QFuture>
#include <QList>
#include <tuple>
#include <utility>
#include <variant>

// One future for several that run together: its result holds theirs by position, whatever
// order they finish in. When any of them fails, the joined future fails with the failure of
// the first one in the argument list that failed.
template <typename... T> QFuture<std::tuple<T...>> joinFutures(QFuture<T>... futures)
{
    using Done = QList<std::variant<QFuture<T>...>>;
    return QtFuture::whenAll(futures...).then([](const Done& done) {
        return [&done]<std::size_t... I>(std::index_sequence<I...>)
        {
            // A braced list is evaluated left to right, so the first failure is rethrown.
            return std::tuple<T...>{std::get<I>(done.at(I)).result()...};
        }
        (std::index_sequence_for<T...>{});
    });
}
