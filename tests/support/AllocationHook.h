#pragma once
#include <atomic>

namespace Granulo::Testing::Detail {

// Called by the counting allocator on every allocation while set (AllocationSites sets it).
using AllocationHook = void (*)();
extern std::atomic<AllocationHook> allocationHook;

}  // namespace Granulo::Testing::Detail
