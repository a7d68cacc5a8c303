#pragma once

// How the process keeps freed memory. Long lists (a ten-year ledger) are rebuilt whole on every
// reload; with glibc's defaults every rebuild maps fresh pages from the system and pays a page
// fault for each of them, which took longer than reading the rows from SQLite. Kept memory is
// reused instead. Elsewhere than on glibc this does nothing.
class HeapTuning
{
public:
    static void apply();
};
