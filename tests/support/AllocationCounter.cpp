/*
 * Replaces the global operator new and delete so that tests can count heap allocations. The
 * throwing and nothrow forms of new go through one function, which raises the counters, calls the
 * hook if one is set, and then takes memory from the C heap. The counters just grow; a scope notes
 * their values when it opens and reports the difference.
 */
#include "tests/support/AllocationCounter.h"
#include "tests/support/AllocationHook.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allCount{0};
thread_local std::size_t threadCount = 0;
// The other threads a scope counts, and what they allocated.
std::atomic<Granulo::Testing::AllocationScope::ThreadTest> countedThreads{nullptr};
std::atomic<std::size_t> countedCount{0};

// Counts before it allocates, so a request that fails is counted too. The hook runs on the
// allocating thread and must guard against its own allocations, which come back here.
void* CountedAlloc(std::size_t size, std::size_t align) {
    ++threadCount;
    allCount.fetch_add(1, std::memory_order_relaxed);
    if (auto counted = countedThreads.load(std::memory_order_relaxed); counted && counted())
        countedCount.fetch_add(1, std::memory_order_relaxed);
    if (auto hook = Granulo::Testing::Detail::allocationHook.load(std::memory_order_relaxed)) hook();
    // operator new must return a non-null pointer even for size 0, which malloc does not promise.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at
    // alignment 64 become 128. The plain forms pass 0 and take malloc.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size, 0); }
void* operator new[](std::size_t size) { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try { return CountedAlloc(size, 0); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return CountedAlloc(size, 0); } catch (...) { return nullptr; }
}
// Memory from malloc and aligned_alloc is both released with free, so the delete forms can ignore
// size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace Granulo::Testing {

namespace Detail {
std::atomic<AllocationHook> allocationHook{nullptr};
}

AllocationScope::AllocationScope(ThreadTest alsoCount)
    : startThread_(threadCount),
      startAll_(allCount.load(std::memory_order_relaxed)),
      startCounted_(countedCount.load(std::memory_order_relaxed)),
      alsoCount_(alsoCount) {
    if (alsoCount_) countedThreads.store(alsoCount_, std::memory_order_relaxed);
}
AllocationScope::~AllocationScope() {
    // A scope opened without a test leaves the one set by an outer scope in place.
    if (alsoCount_) countedThreads.store(nullptr, std::memory_order_relaxed);
}

// Reads the calling thread's counter, so call it on the thread that opened the scope.
std::size_t AllocationScope::ThisThread() const { return threadCount - startThread_; }
std::size_t AllocationScope::AllThreads() const {
    return allCount.load(std::memory_order_relaxed) - startAll_;
}
// The test should not hold for the opening thread, or its allocations count twice.
std::size_t AllocationScope::OnThreadsCounted() const {
    return ThisThread() + countedCount.load(std::memory_order_relaxed) - startCounted_;
}

}  // namespace Granulo::Testing
