#pragma once

#include "TestHome.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

// What both benchmarks share.

// A ten-year ledger (2016-2025) of `operations` rows over 20 projects, 40 categories, five
// currencies and five accounts, written straight into brevink.db of `home`.
void seedLedger(TestHome& home, int operations);
// How the seeded rows' dates follow their ids.
enum class DateOrder
{
    Cycling,  // the ten years over and over: row i is dated day i mod 3650
    Sorted,   // as a ledger kept day by day: each row on or after the one before
    Scattered // as a ledger imported out of order: each row on a random day
};
// Replaces every operation of the ledger by `operations` rows of the same ten years.
void seedOperations(TestHome& home, int operations, DateOrder order = DateOrder::Cycling);

// The resident set of this process, in megabytes (0 where /proc is not there).
double residentMb();
// The part of the resident set that is pages of files: the program, its libraries, fonts.
double residentFileMb();
// The largest resident set this process has had, in megabytes.
double peakResidentMb();
// The bytes the heap holds for the program at this moment (freed memory that the allocator keeps
// does not count), in megabytes.
double heapInUseMb();

// The middle of `values`.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of `repeats` runs of `run`, in milliseconds.
template <typename Run> double timeOf(int repeats, Run run)
{
    std::vector<double> runs;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(runs);
}
