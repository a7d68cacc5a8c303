#pragma once

#include "TestHome.h"

// A ten-year ledger (2016-2025) of `operations` rows over 20 projects, 40 categories, five
// currencies and five accounts, written straight into brevink.db of `home`.
void seedLedger(TestHome& home, int operations);
