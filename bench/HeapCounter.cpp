/*
 * Replaces the global operator new and delete so each C++ heap allocation is counted in usable
 * bytes. A running peak is kept beside the total; the accessors read both, and ResetHeapPeak
 * lowers the peak to the current total. Both counters are atomic, so allocations on other threads
 * count too.
 */
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gHeapBytes{0};
std::atomic<std::size_t> gHeapPeak{0};

void* CountedAlloc(std::size_t size) {
    // A zero-byte request still gets a distinct block, as operator new requires.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    // The block's usable size is counted rather than the request, so CountedFree subtracts the
    // same amount without knowing what was asked for.
    const std::size_t now = gHeapBytes += malloc_usable_size(p);
    std::size_t peak = gHeapPeak.load();
    // Raises the peak without a lock: a failed exchange reloads peak, and the loop ends once the
    // stored peak is at least now.
    while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void CountedFree(void* p) {
    if (!p)
        return;
    gHeapBytes -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

namespace qv7::bench {

std::size_t HeapBytes() {
    return gHeapBytes.load();
}

std::size_t HeapPeak() {
    return gHeapPeak.load();
}

std::size_t ResetHeapPeak() {
    const std::size_t now = gHeapBytes.load();
    gHeapPeak = now;
    return now;
}

} // namespace qv7::bench

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    CountedFree(p);
}
void operator delete[](void* p) noexcept {
    CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    CountedFree(p);
}
