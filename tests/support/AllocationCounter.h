#pragma once
#include <cstddef>

namespace Granulo::Testing {

// Counts heap allocations made while a scope is alive. The global operator new
// of every test executable goes through the counter.
class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    // Allocations made on the thread that opened the scope.
    std::size_t ThisThread() const;
    // Allocations made on any thread.
    std::size_t AllThreads() const;

private:
    std::size_t startThread_;
    std::size_t startAll_;
};

}  // namespace Granulo::Testing
