/*
 * Checks how an index range is cut into contiguous parts and how a callable is run once per part.
 * The two are meant to combine: ParallelFor hands out a part number and the callable asks
 * SplitRange for its own piece, so parts share no bookkeeping. ParallelFor returns after the parts
 * have finished, which is why results can be read straight after it.
 */
#include "platform/jobs/Jobs.h"

#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <array>
#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

using Engine::Jobs::IndexRange;
using Engine::Jobs::ParallelFor;
using Engine::Jobs::SplitRange;

// The ranges one ParallelFor call hands to each part.
std::vector<IndexRange> Stripes(int count, int parts) {
    // {-1, -1} is no range SplitRange gives, so a part that did not run shows up in the
    // comparison.
    std::vector<IndexRange> seen(static_cast<std::size_t>(parts), IndexRange{-1, -1});
    // Atomic because a part run twice could touch its counter from two threads; seen needs no such
    // care as long as each part writes its own element.
    std::vector<std::atomic<int>> calls(static_cast<std::size_t>(parts));
    ParallelFor(parts, [&](int part) {
        calls[static_cast<std::size_t>(part)]++;
        seen[static_cast<std::size_t>(part)] = SplitRange(count, parts, part);
    });
    for (int p = 0; p < parts; ++p) EXPECT_EQ(calls[static_cast<std::size_t>(p)].load(), 1) << "part " << p;
    return seen;
}

TEST(Jobs, ColumnStripes) {
    EXPECT_EQ(Stripes(80, 4), (std::vector<IndexRange>{{0, 20}, {20, 40}, {40, 60}, {60, 80}}));
    EXPECT_EQ(Stripes(80, 5), (std::vector<IndexRange>{{0, 16}, {16, 32}, {32, 48}, {48, 64}, {64, 80}}));
    // 80 does not divide by 3: the cuts fall at 80 * p / 3 rounded down, 26 and 53, giving sizes
    // 26, 27 and 27.
    EXPECT_EQ(Stripes(80, 3), (std::vector<IndexRange>{{0, 26}, {26, 53}, {53, 80}}));
}

TEST(Jobs, SplitCoversEveryIndexOnceWithNearlyEqualParts) {
    for (int count : {0, 1, 2, 7, 80, 81, 1000}) {
        for (int parts : {1, 2, 3, 4, 5, 8, 13}) {
            // One counter per index: a gap leaves a 0 and an overlap makes a 2. When count is
            // below parts, as with 2 and 13, some parts are empty.
            std::vector<int> hits(static_cast<std::size_t>(count));
            int smallest = count, largest = 0, previous = 0;
            for (int p = 0; p < parts; ++p) {
                const IndexRange r = SplitRange(count, parts, p);
                EXPECT_EQ(r.begin, previous);
                // Sizes never shrink from one part to the next, so the longer parts come last. The
                // last part is compared with itself, because asking for part number `parts` would
                // throw.
                EXPECT_LE(r.size(), (p + 1 < parts) ? SplitRange(count, parts, p + 1).size() : r.size());
                previous = r.end;
                smallest = std::min(smallest, r.size());
                largest = std::max(largest, r.size());
                for (int i = r.begin; i < r.end; ++i) hits[static_cast<std::size_t>(i)]++;
            }
            EXPECT_EQ(previous, count) << count << "/" << parts;
            EXPECT_LE(largest - smallest, 1) << count << "/" << parts;
            for (int h : hits) EXPECT_EQ(h, 1) << count << "/" << parts;
        }
    }
}

// Valid are a count of zero or more, at least one part, and a part number from 0 to parts - 1.
TEST(Jobs, BadSplitArguments) {
    EXPECT_THROW(SplitRange(10, 0, 0), std::invalid_argument);
    EXPECT_THROW(SplitRange(-1, 2, 0), std::invalid_argument);
    EXPECT_THROW(SplitRange(10, 2, 2), std::invalid_argument);
    EXPECT_THROW(SplitRange(10, 2, -1), std::invalid_argument);
}

TEST(Jobs, WaitsForEveryPartAndRethrows) {
    std::atomic<int> done{0};
    ParallelFor(64, [&](int) { done++; });
    EXPECT_EQ(done.load(), 64);
    // Zero parts is a legal call that runs nothing, so the counter stays at 64.
    ParallelFor(0, [&](int) { done++; });
    EXPECT_EQ(done.load(), 64);

    EXPECT_THROW(ParallelFor(8,
                             [](int part) {
                                 // A throw inside one part has to reach the caller with its type
                                 // intact, even if the part ran on another thread.
                                 if (part == 5) throw std::runtime_error("stripe failed");
                             }),
                 std::runtime_error);
}

TEST(Jobs, CallingAllocatesNothingForTheCallable) {
    std::array<int, 8> results{};
    const std::array<long, 16> bigCapture{};  // too large for any small-buffer optimisation
    // A first call outside the scope keeps one-time set-up out of the count.
    ParallelFor(8, [&results, bigCapture](int part) { results[static_cast<std::size_t>(part)] = part + static_cast<int>(bigCapture[0]); });
    Granulo::Testing::AllocationScope scope;
    ParallelFor(8, [&results, bigCapture](int part) { results[static_cast<std::size_t>(part)] += part + static_cast<int>(bigCapture[1]); });
    EXPECT_EQ(scope.ThisThread(), 0u);
    // bigCapture holds zeros, so both calls add just the part number: 7 + 7 = 14.
    EXPECT_EQ(results[7], 14);
}

}  // namespace
