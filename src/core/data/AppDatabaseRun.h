#pragma once

// Private to the AppDatabase implementation files.

#include "async/AppError.h"
#include "async/FutureChain.h"
#include "data/AppDatabase.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <type_traits>

// Runs `work` and turns an engine failure into an AppError with the engine's message.
template <typename Work> auto withAppErrors(Work&& work)
{
    try {
        return work();
    } catch (const SQLite::Exception& error) {
        throw AppError(QString::fromUtf8(error.what()));
    }
}

template <typename Job> auto AppDatabase::_runOnFile(Job job)
{
    using Result = std::invoke_result_t<Job, const QString&>;
    // The job opens and closes the connection itself; the next request opens anew if needed.
    m_open = false;
    m_pendingAttempt = 0;
    m_path = _documentsDatabasePath();
    return FutureChain::run(&m_pool, [path = m_path, job = std::move(job)]() -> Result {
        return withAppErrors([&]() -> Result { return job(path); });
    });
}

template <typename Job> auto AppDatabase::_run(Job job)
{
    using Result = std::invoke_result_t<Job, SQLite::Database&>;
    const int attempt = _attemptForRequest();
    return FutureChain::run(&m_pool, [this, attempt, path = m_path, job = std::move(job)]() -> Result {
        return withAppErrors([&]() -> Result { return job(m_connection.database(attempt, path)); });
    });
}
