#pragma once
#include <type_traits>
#include <utility>

namespace Engine::Jobs {

// A half-open range of indices [begin, end).
struct IndexRange {
    int begin = 0;
    int end = 0;
    int size() const { return end - begin; }
    friend bool operator==(const IndexRange&, const IndexRange&) = default;
};

// Range number `part` when [0, count) is cut into exactly `parts` ranges as equal as
// possible; the last ranges take one more element each when count does not divide evenly. Throws
// std::invalid_argument when parts < 1, count < 0 or part is outside [0, parts).
IndexRange SplitRange(int count, int parts, int part);

// True on the job system's own worker threads.
bool IsWorkerThread();

namespace Detail {
using PartFn = void (*)(void* body, int part);
void Run(int parts, void* body, PartFn fn);
}  // namespace Detail

// Calls body(part) exactly once for every part in [0, parts), in parallel on the worker
// threads and the calling thread, and returns when all have finished. An exception from a
// part is rethrown here once the running parts are done. Allocates nothing for the
// callable. Idle workers sleep (no spinning between calls); calls from several threads
// take turns, and a call from inside a part runs its parts in order on that thread.
template <class Body>
void ParallelFor(int parts, Body&& body) {
    using B = std::remove_reference_t<Body>;
    Detail::Run(parts, const_cast<void*>(static_cast<const void*>(&body)),
                [](void* b, int part) { (*static_cast<B*>(b))(part); });
}

}  // namespace Engine::Jobs
