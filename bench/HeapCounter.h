#pragma once
// The heap of a benchmark, counted by replacing the global allocation functions (linking
// HeapCounter.cpp does it), so that a peak is the measured work's own and does not depend
// on the allocator's caching or on what the process did before.

#include <cstddef>

namespace qv7::bench {

// Bytes allocated through operator new and not yet freed.
std::size_t HeapBytes();
// The highest HeapBytes() since the last ResetHeapPeak().
std::size_t HeapPeak();
// The heap in use now becomes the base from which the next peak is measured; returns it.
std::size_t ResetHeapPeak();

} // namespace qv7::bench
