#include "HeapTuning.h"

#include <cstdlib> // defines __GLIBC__ where it applies
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapTuning::apply()
{
#if defined(__GLIBC__)
    constexpr int mapFrom = 32 * 1024 * 1024;   // the largest glibc takes: bigger blocks are mapped anyway
    constexpr int trimFrom = 512 * 1024 * 1024; // free memory kept for the next list, up to this much
    constexpr int growBy = 64 * 1024 * 1024;    // the worker's heap grows in large steps, kept after use
    mallopt(M_MMAP_THRESHOLD, mapFrom);
    mallopt(M_TRIM_THRESHOLD, trimFrom);
    mallopt(M_TOP_PAD, growBy);
#endif
}
