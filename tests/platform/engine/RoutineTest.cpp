/*
 * Checks when the runner resumes coroutines (each frame, each fixed step, or after a span of game
 * time) and how they end: by Stop, with their owner, by an exception or from inside themselves.
 * The coroutines report through pointers to values held by the test or a component, which must
 * live as long as the routine can run.
 */
#include "EngineTestSupport.h"
#include "platform/engine/Routine.h"

using namespace Engine;
using EngineTest::EngineFixture;

namespace {

class RoutineTest : public EngineFixture {
protected:
    RoutineRunner& Runner() { return app->GetWorld().Routines(); }
};

Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_yield WaitForNextFrame{};
    }
}

Routine CountFixedSteps(int* steps) {
    for (;;) {
        // Waits before it counts, so the part that runs inside Start adds nothing.
        co_yield WaitForFixedUpdate{};
        ++*steps;
    }
}

Routine AfterSeconds(float seconds, double* when) {
    co_yield WaitForSeconds{seconds};
    *when = Time::time();
}

TEST_F(RoutineTest, PerFrameRoutineRunsAtOnceThenOncePerFrame) {
    int frames = 0;
    const RoutineHandle h = Runner().Start(CountFrames(&frames));
    // Start runs the body up to its first co_yield, so one count exists before any frame; ten
    // frames make it 11.
    EXPECT_EQ(frames, 1);
    app->RunFrames(10);
    EXPECT_EQ(frames, 11);
    Runner().Stop(h);
    app->RunFrames(3);
    EXPECT_EQ(frames, 11);
    EXPECT_FALSE(Runner().IsRunning(h));
}

TEST_F(RoutineTest, FixedStepRoutineFollowsFixedSteps) {
    int steps = 0;
    int fixedSteps = 0;
    auto h = app->Loop().Add(LoopPhase::FixedUpdate, LoopOrder::Physics, [&] { ++fixedSteps; });
    Runner().Start(CountFixedSteps(&steps));
    // 120 frames of 1/120 s make one second, which holds 50 steps of 0.02 s.
    app->RunFrames(120);
    EXPECT_EQ(fixedSteps, 50);
    EXPECT_EQ(steps, 50);
}

TEST_F(RoutineTest, SecondsAreGameTime) {
    Time::SetTimeScale(0.5f);
    double when = -1.0;
    Runner().Start(AfterSeconds(0.25f, &when));
    app->RunFrames(59);
    EXPECT_EQ(when, -1.0) << "59 frames of 1/120 s at half speed are less than 0.25 s";
    // Each frame adds 1/240 s of game time, so frame 60 reaches 0.25 s. The tolerance is far below
    // one frame, so resuming at frame 61 would fail.
    app->RunFrames(2);
    EXPECT_NEAR(when, 0.25, 1e-4);
    EXPECT_EQ(Runner().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Blinker : Component {
        int frames = 0;
        void Start() override { StartRoutine(CountFrames(&frames)); }
    };
    int frames = 0;
    GameObject& o = GameObject::Create("Owner");
    auto& blinker = o.AddComponent<Blinker>();
    Runner().Start(o, CountFrames(&frames));
    app->RunFrames(3);
    EXPECT_EQ(Runner().Count(), 2u);
    // Its Start runs in the first frame and counts once, then two more frames follow. The routine
    // started directly counts one ahead.
    EXPECT_EQ(blinker.frames, 3);
    Destroy(o);
    app->RunFrames(3);
    EXPECT_EQ(frames, 5) << "the owner lives to the end of the frame it was destroyed in";
    EXPECT_EQ(Runner().Count(), 0u);
}

Routine FailLater() {
    co_yield WaitForNextFrame{};
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndStopped) {
    std::vector<std::string> logged;
    Log::SetConsoleEnabled(false);
    auto sub = Log::Listen([&](LogLevel, std::string_view t) { logged.emplace_back(t); });
    const RoutineHandle h = Runner().Start(FailLater());
    app->RunFrames(2);
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(Runner().IsRunning(h));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("routine broke"), std::string::npos);
}

Routine StopsItself(RoutineRunner* runner, RoutineHandle* self, int* runs) {
    for (;;) {
        ++*runs;
        // Stops the routine while its own body is running. The body still goes on to the next
        // co_yield and is not resumed after that.
        if (*runs == 2) runner->Stop(*self);
        co_yield WaitForNextFrame{};
    }
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    int runs = 0;
    RoutineHandle self;
    // The first run happens inside Start, before self is assigned. That is fine because the
    // routine reads the handle only on its second run.
    self = Runner().Start(StopsItself(&Runner(), &self, &runs));
    app->RunFrames(4);
    EXPECT_EQ(runs, 2);
}

}  // namespace
