#pragma once

#include <cstddef>

namespace qf {

// The largest freed memory the program keeps for its next lists instead of handing it
// back to the system, and the size from which a block gets a mapping of its own.
inline constexpr std::size_t kKeptFreeBytes = std::size_t(256) << 20;
inline constexpr std::size_t kOwnMappingBytes = std::size_t(32) << 20;

// Keeps freed memory for the next list. The big lists (every call, every computer, every
// employee) are read whole and freed when their window closes or is searched again. By
// default the C library gives freed memory at the top of the heap back to the system at
// once and puts blocks of over 128 KB in mappings of their own, so the next list of that
// size touches every page afresh, one page fault per 4 KB: All Calls over a million
// calls spent about a fifth of its time on them. Call once, at the start.
void keepFreedMemory();

} // namespace qf
