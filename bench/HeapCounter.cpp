#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> gHeapBytes{0};
std::atomic<std::size_t> gHeapPeak{0};

void* CountedAlloc(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = gHeapBytes += malloc_usable_size(p);
    std::size_t peak = gHeapPeak.load();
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

// A "Vm...:" line of /proc/self/status, in bytes.
std::size_t StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::size_t kilobytes = 0;
    std::string unit;
    while (status >> name >> kilobytes >> unit)
        if (name == key)
            return kilobytes * 1024;
    return 0;
}

} // namespace

namespace qv7::bench {

std::size_t ResetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusBytes("VmRSS:");
}

std::size_t ResidentPeak() {
    return StatusBytes("VmHWM:");
}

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
