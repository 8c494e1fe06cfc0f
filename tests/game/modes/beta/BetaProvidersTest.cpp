/*
 * Tests the Beta gravity ramp against simulated time, and the Beta colour provider against its
 * settings. The ramp is a coroutine: the provider starts it through LoopRoutines, and Frames moves
 * the clock and runs the update phase that advances it. Time is global state, so the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/modes/beta/BetaProviders.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/engine/Routine.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {
namespace {

// Runs coroutines on a private loop, so they advance just when a test runs that loop.
class LoopRoutines final : public Orvane::Utils::ICoroutineProvider {
public:
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override { return routines.Start(std::move(routine)); }
    void StopCoroutine(Engine::RoutineHandle handle) override { routines.Stop(handle); }

    // The runner below is built on this loop, so the loop has to be declared first.
    Engine::PlayerLoop loop;
    Engine::RoutineRunner routines{loop};
};

constexpr float Frame = 0.25f;  // exact in binary, so the ramp time adds up exactly

class BetaRampTest : public ::testing::Test {
protected:
    // Start is called during a frame, as the level-started command does.
    BetaRampTest() {
        Engine::Time::Reset();
        Frames(1);
    }
    ~BetaRampTest() override { Engine::Time::Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the loop runs, so the coroutine sees the time step of the new
            // frame.
            Engine::Time::BeginFrame(Frame, 0.0);
            runner->loop.Run(Engine::LoopPhase::Update);
        }
    }

    std::shared_ptr<BetaLevelBasedSettings> settings = std::make_shared<BetaLevelBasedSettings>();
    std::shared_ptr<LoopRoutines> runner = std::make_shared<LoopRoutines>();
    // Declared last, because it is built from the settings and the runner above.
    GravitySpeedCoefProviderBeta gravity{settings, runner};
};

TEST_F(BetaRampTest, RisesFromOneSecondInToTheEndValueAndStaysThere) {
    gravity.Start();
    // The ramp goes from 1 to 3 in 120 seconds, so one second adds 2/120.
    EXPECT_FLOAT_EQ(gravity.GravitySpeedCoef(), 1.0f + 2.0f / 120.0f) << "the first value is one second in";
    // 236 frames of 0.25 s are 59 s. With the second counted at the start that makes 60 of 120,
    // hence 1 + 2 * 0.5 = 2.
    Frames(4 * 59);  // 60 s of ramp
    EXPECT_FLOAT_EQ(gravity.GravitySpeedCoef(), 2.0f);
    // 239 more frames bring the ramp to 119.75 s, one frame short of its end.
    Frames(4 * 60 - 1);
    EXPECT_LT(gravity.GravitySpeedCoef(), 3.0f);
    Frames(1);  // 119 s after the start
    EXPECT_EQ(gravity.GravitySpeedCoef(), 3.0f);
    Frames(40);
    EXPECT_EQ(gravity.GravitySpeedCoef(), 3.0f);
}

TEST_F(BetaRampTest, LevelEndStopsTheRampAndTheNextStartBeginsAfresh) {
    gravity.Start();
    Frames(40);
    // Ten seconds of frames after the start put the ramp at 11 s. The second run below repeats the
    // same steps, so it can be compared exactly.
    const float reached = gravity.GravitySpeedCoef();
    gravity.OnLevelEnding();
    Frames(40);
    EXPECT_EQ(gravity.GravitySpeedCoef(), reached) << "kept after the level";
    EXPECT_EQ(runner->routines.Count(), 0u);

    gravity.Start();
    EXPECT_FLOAT_EQ(gravity.GravitySpeedCoef(), 1.0f + 2.0f / 120.0f);
    Frames(40);
    EXPECT_EQ(gravity.GravitySpeedCoef(), reached) << "same pace as the first level";
    // This start comes while a ramp is still running; the old one has to go, or two coroutines
    // would write the same value.
    gravity.Start();
    EXPECT_EQ(runner->routines.Count(), 1u) << "one ramp at a time";
}

TEST_F(BetaRampTest, ZeroSecondsGiveTheEndValueAtOnce) {
    // A ramp of no length has no fraction to compute, so the end value must be there before any
    // frame runs.
    settings->increaseSecondsAmount = 0.0f;
    gravity.Start();
    EXPECT_EQ(gravity.GravitySpeedCoef(), 3.0f);
}

TEST(BetaAuthored, ColoursFromTheSettingsAndARisingRamp) {
    auto settings = std::make_shared<BetaLevelBasedSettings>(Engine::LoadSettings<BetaLevelBasedSettings>("Settings/Beta"));
    EXPECT_FALSE(settings->levelConfigs.empty());
    EXPECT_GT(settings->endGravityCoef, settings->startGravityCoef);
    EXPECT_GT(settings->increaseSecondsAmount, 0.0f);
    ColorsAmountProviderBeta colors(settings);
    EXPECT_EQ(colors.ColorsAmount(), settings->colorsAmount);
    // The provider shares this settings object, so the change shows without building a new
    // provider.
    settings->colorsAmount = 2;
    EXPECT_EQ(colors.ColorsAmount(), 2) << "read on every access";
}

}  // namespace
}  // namespace Veltro::Granulo
