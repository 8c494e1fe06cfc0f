#pragma once
#include <cstddef>

namespace Granulo::Testing {

// Counts heap allocations made while a scope is alive. The global operator new
// of every test executable goes through the counter.
class AllocationScope {
public:
    // `alsoCount` names the other threads whose allocations OnThreadsCounted() adds to the
    // opening thread's (one scope at a time sets it).
    using ThreadTest = bool (*)();
    explicit AllocationScope(ThreadTest alsoCount = nullptr);
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    // Allocations made on the thread that opened the scope.
    std::size_t ThisThread() const;
    // Allocations made on any thread.
    std::size_t AllThreads() const;
    // Allocations made on the opening thread and on the threads `alsoCount` holds for.
    std::size_t OnThreadsCounted() const;

private:
    std::size_t startThread_;
    std::size_t startAll_;
    std::size_t startCounted_;
    ThreadTest alsoCount_;
};

}  // namespace Granulo::Testing
