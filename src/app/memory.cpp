#include "memory.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qf {

namespace {

constexpr int kKeptFree = 64 << 20;
// The most that glibc allows on 64-bit systems.
constexpr int kLargestFromHeap = 32 << 20;

} // namespace

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Setting either one ends glibc's own adjusting of both, so both are set.
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kKeptFree);
#endif
}

} // namespace qf
