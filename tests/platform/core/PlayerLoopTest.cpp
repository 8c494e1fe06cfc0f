/*
 * Records the order in which callbacks run on a loop, then changes the set of callbacks from
 * inside a running phase. Removal takes effect at once, while an addition waits for the next run
 * of that phase.
 */
#include "platform/core/PlayerLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::LoopPhase;
using Engine::PlayerLoop;

TEST(PlayerLoop, RunsByOrderThenByInsertion) {
    PlayerLoop loop;
    std::string seen;
    auto b = loop.Add(LoopPhase::Update, 100, [&] { seen += 'b'; });
    auto a = loop.Add(LoopPhase::Update, 0, [&] { seen += 'a'; });
    auto c = loop.Add(LoopPhase::Update, 100, [&] { seen += 'c'; });
    // Belongs to another phase, so its x must not show up after Update runs.
    auto other = loop.Add(LoopPhase::LateUpdate, 0, [&] { seen += 'x'; });
    loop.Run(LoopPhase::Update);
    EXPECT_EQ(seen, "abc");
}

TEST(PlayerLoop, CallbacksAddedOrRemovedWhileRunning) {
    PlayerLoop loop;
    std::vector<int> seen;
    // Both handles are declared before the callbacks because the first callback captures them by
    // reference.
    PlayerLoop::Handle late;
    PlayerLoop::Handle second;
    auto first = loop.Add(LoopPhase::Update, 0, [&] {
        seen.push_back(1);
        second.Reset();  // removed before it runs this time
        // The check keeps the second run from adding another copy.
        if (!late) late = loop.Add(LoopPhase::Update, 0, [&] { seen.push_back(3); });
    });
    second = loop.Add(LoopPhase::Update, 0, [&] { seen.push_back(2); });
    loop.Run(LoopPhase::Update);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    loop.Run(LoopPhase::Update);
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 3}));
}

TEST(PlayerLoop, CallbackMayRemoveItself) {
    PlayerLoop loop;
    int runs = 0;
    PlayerLoop::Handle self;
    self = loop.Add(LoopPhase::Update, 0, [&] {
        ++runs;
        self.Reset();
    });
    loop.Run(LoopPhase::Update);
    loop.Run(LoopPhase::Update);
    EXPECT_EQ(runs, 1);
}

}  // namespace
