#include "Clock.h"

#include <atomic>

namespace {
// Milliseconds since the epoch of the pinned moment; 0 means "use the real clock".
// Atomic because the seed reads the clock on the database worker.
std::atomic<qint64> pinnedMSecs{0};
} // namespace

QDateTime Clock::now()
{
    const qint64 pinned = pinnedMSecs.load();
    return pinned == 0 ? QDateTime::currentDateTime() : QDateTime::fromMSecsSinceEpoch(pinned);
}

void Clock::setNowForTesting(const QDateTime& moment)
{
    pinnedMSecs.store(moment.toMSecsSinceEpoch());
}

void Clock::resetForTesting()
{
    pinnedMSecs.store(0);
}
