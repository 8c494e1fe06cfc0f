#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/root/support/FlowScripts.h"
#include "tests/app/root/support/GranuloRun.h"

namespace Granulo::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A minute of endless play on the full-size field: every two and a half seconds
// the block is dragged to another column and swiped down, so sand piles up across
// the field while the level goes on.
std::string MinuteOfEndless() {
    std::string script = "3.0 press Endless\n4.0 press Play\n";
    const double across[] = {-200, 100, -100, 200, 0};
    for (int i = 0; i < 24; ++i) {
        const double t = 7.5 + 2.5 * i;
        script += DragLine(t, {310, 1000}, {310 + across[i % 5], 1000});
        script += Swipes(t + 0.6, 1, 1.0);
    }
    return script;
}

TEST(CollidersFlow, AMinuteOfPlayLogsNoColliderError) {
    GranuloRun game("CollidersMinute");
    const RunResult run = game.Run({.frames = 120 * 68, .script = MinuteOfEndless()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadLog(game);
    ASSERT_THAT(log, HasSubstr("Brakka game started: 10001")) << "the endless level was played";
    EXPECT_TRUE(run.state["level"]["playing"]) << "the level still runs after a minute";
    EXPECT_GT(run.state["level"]["score"].get<int>(), 0);
    for (const std::string& text : {run.output, log}) {
        EXPECT_THAT(text, Not(HasSubstr("Not enough colliders in the pool")));
        EXPECT_THAT(text, Not(HasSubstr("collider")));
    }
}

}  // namespace
}  // namespace Granulo::Testing
