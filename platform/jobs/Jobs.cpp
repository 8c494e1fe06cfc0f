#include "platform/jobs/Jobs.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <array>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Engine::Jobs {

IndexRange SplitRange(int count, int parts, int part) {
    if (parts < 1) throw std::invalid_argument("SplitRange: parts must be at least 1, got " + std::to_string(parts));
    if (count < 0) throw std::invalid_argument("SplitRange: count must not be negative, got " + std::to_string(count));
    if (part < 0 || part >= parts) {
        throw std::invalid_argument("SplitRange: part " + std::to_string(part) + " is outside [0, " +
                                    std::to_string(parts) + ")");
    }
    const int base = count / parts;
    const int firstLonger = parts - count % parts;  // parts from here on hold base + 1
    const int begin = part * base + (part > firstLonger ? part - firstLonger : 0);
    const int size = base + (part >= firstLonger ? 1 : 0);
    return {begin, begin + size};
}

namespace Detail {

namespace {

constexpr int CachedArenas = 64;

// One arena per part count, at most `parts` threads wide: repeated calls hand
// the parts to the same few workers, whose caches still hold the data the
// previous call touched, instead of spreading them over every idle worker.
// Never destroyed, so calls made while statics are torn down stay valid.
tbb::task_arena* ArenaFor(int parts) {
    if (parts >= CachedArenas) return nullptr;
    static std::array<tbb::task_arena*, CachedArenas> arenas{};
    static std::array<std::once_flag, CachedArenas> made;
    const auto i = static_cast<std::size_t>(parts);
    std::call_once(made[i], [&] {
        arenas[i] = new tbb::task_arena(parts);
        arenas[i]->initialize();
    });
    return arenas[i];
}

}  // namespace

void Run(int parts, void* body, PartFn fn) {
    if (parts <= 0) return;
    if (parts == 1) {
        fn(body, 0);
        return;
    }
    // Grain 1 with the static partitioner: each part goes to its own arena slot.
    const auto loop = [parts, body, fn] {
        tbb::parallel_for(
            tbb::blocked_range<int>(0, parts, 1),
            [body, fn](const tbb::blocked_range<int>& r) {
                for (int i = r.begin(); i != r.end(); ++i) fn(body, i);
            },
            tbb::static_partitioner());
    };
    if (tbb::task_arena* arena = ArenaFor(parts)) {
        arena->execute(loop);
    } else {
        loop();
    }
}

}  // namespace Detail
}  // namespace Engine::Jobs
