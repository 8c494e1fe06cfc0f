#include "platform/jobs/Jobs.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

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

void Run(int parts, void* body, PartFn fn) {
    if (parts <= 0) return;
    if (parts == 1) {
        fn(body, 0);
        return;
    }
    // Grain 1 with the simple partitioner: every part can land on its own worker.
    tbb::parallel_for(
        tbb::blocked_range<int>(0, parts, 1),
        [body, fn](const tbb::blocked_range<int>& r) {
            for (int i = r.begin(); i != r.end(); ++i) fn(body, i);
        },
        tbb::simple_partitioner());
}

}  // namespace Detail
}  // namespace Engine::Jobs
