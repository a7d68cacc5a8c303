#pragma once

#include "TestHome.h"

// What both benchmarks share.

// A ten-year ledger (2016-2025) of `operations` rows over 20 projects, 40 categories, five
// currencies and five accounts, written straight into brevink.db of `home`.
void seedLedger(TestHome& home, int operations);

// The resident set of this process, in megabytes (0 where /proc is not there).
double residentMb();
// The largest resident set this process has had, in megabytes.
double peakResidentMb();
