/*
 * Runs the level-start commands of three modes and checks the exact order in which they drive the
 * window, field, screens, splash and gravity ramp. One Stage object plays all of those roles, so
 * the calls it records land in a single journal and can be ordered across collaborators. A command
 * halts at the explanation or the countdown until the test releases the matching completion
 * source, which lets a test compare the journal on both sides of a wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/startup/Splash.h"
#include "game/modes/start/LevelStartedCommands.h"
#include "tests/game/field/input/FakeInputProvider.h"
#include "tests/platform/tasks/TasksTestSupport.h"

namespace Veltro::Granulo {
namespace {

using Journal = std::vector<std::string>;

// Notes every step; the explanation, instructions and countdown wait for the test.
struct Stage final : LevelBased::IGameWindowControl,
                     ILevelStartField,
                     ILevelStartScreens,
                     IGravityRamp,
                     ISplash,
                     Orvane::Utils::IProvider<ISplash> {
    void Open() override { journal.push_back("game window"); }
    bool TryClose() override { return false; }
    void SetupView() override { journal.push_back("field view"); }
    void SpawnFirstBlock() override { journal.push_back("first block"); }
    void SetBlockInputEnabled(bool on) override { journal.push_back(on ? "block input on" : "block input off"); }
    void StartPlay() override { journal.push_back("field loop"); }
    // The entry is written before the wait, so a journal ending in "explanation" means the command
    // is held here. The value released later is the answer: true goes on, false ends the start.
    Engine::Task<bool> ShowExplanation() override {
        journal.push_back("explanation");
        co_return co_await explanation.Task();
    }
    Engine::Task<void> ShowInstructionsAtFirstLevel() override {
        journal.push_back("instructions");
        return Engine::CompletedTask();
    }
    Engine::Task<void> CountDown() override {
        journal.push_back("countdown");
        return countDown.Task();
    }
    Engine::Task<void> TryShowInterstitial() override {
        journal.push_back("interstitial");
        return Engine::CompletedTask();
    }
    void Start() override { journal.push_back("gravity ramp"); }
    Engine::Task<void> Show() override { return Engine::CompletedTask(); }
    Engine::Task<void> Remove() override {
        journal.push_back("splash removed");
        return Engine::CompletedTask();
    }
    // The provider's getter is const but hands out a mutable splash. The cast is well defined
    // because the fixture creates the Stage as a non-const object.
    ISplash* Instance() const override { return const_cast<Stage*>(this); }

    Journal journal;
    Engine::TaskCompletionSource<bool> explanation;
    Engine::TaskCompletionSource<> countDown;
};

class LevelStartedTest : public ::TasksTesting::LoopFixture {
protected:
    // The two frames after the result give the loop time to carry the command on to its next wait
    // or its end.
    void Release(Engine::TaskCompletionSource<>& s) {
        s.SetResult();
        frames.RunFrames(2);
    }
    void Release(Engine::TaskCompletionSource<bool>& s, bool value) {
        s.SetResult(value);
        frames.RunFrames(2);
    }
    template <class T, class... Extra>
    std::shared_ptr<T> Make(Extra... extra) {
        // The stage converts to a different interface pointer at each position; a mode's own
        // dependencies follow in extra.
        return std::make_shared<T>(stage, input, stage, stage, stage, extra...);
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Testing::FakeInputProvider> input = std::make_shared<Testing::FakeInputProvider>();
};

const Journal Opening{"game window", "field view", "first block", "splash removed"};
const Journal Play{"instructions", "countdown", "block input on", "field loop"};

Journal Join(std::initializer_list<Journal> parts) {
    Journal all;
    for (const Journal& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(LevelStartedTest, AlphaWaitsForTheExplanationThenTheCountdownBeforePlay) {
    auto command = Make<LevelStartedCommandAlpha>();
    auto task = command->Execute();
    EXPECT_TRUE(input->enabled) << "pointer input is on from the start";
    Release(stage->explanation, true);
    EXPECT_EQ(stage->journal, Join({Opening, {"explanation", "instructions", "countdown"}}));
    // Play repeats the "instructions" and "countdown" of the previous check, so this release adds
    // just "block input on" and "field loop": the journal grows from 7 entries to 9.
    Release(stage->countDown);
    EXPECT_EQ(stage->journal, Join({Opening, {"explanation"}, Play}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(LevelStartedTest, AlphaHomeOnTheExplanationStopsTheStart) {
    auto command = Make<LevelStartedCommandAlpha>();
    auto task = command->Execute();
    // countDown stays pending, so the task can complete only if false skips the countdown. Going
    // home counts as a normal end, not a failure.
    Release(stage->explanation, false);
    EXPECT_EQ(stage->journal, Join({Opening, {"explanation"}})) << "block input and the field loop stay off";
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(LevelStartedTest, BetaShowsTheInterstitialFirstAndRampsGravityAfterTheCountdown) {
    auto command = Make<LevelStartedCommandBeta>(std::shared_ptr<IGravityRamp>(stage));
    auto task = command->Execute();
    // Reached without running a frame, because the interstitial, splash and instructions tasks are
    // already complete when they are returned.
    EXPECT_EQ(stage->journal.back(), "countdown") << "no ramp during the countdown";
    Release(stage->countDown);
    EXPECT_EQ(stage->journal, Join({{"interstitial"}, Opening, Play, {"gravity ramp"}}));
}

TEST_F(LevelStartedTest, GammaPutsNoBlockOnTheFieldAndHasNoExplanation) {
    auto command = Make<LevelStartedCommandGamma>();
    auto task = command->Execute();
    // The explanation source is not released, so a command that waited on it would stall and the
    // Play steps would be missing.
    Release(stage->countDown);
    EXPECT_EQ(stage->journal, Join({{"game window", "block input off", "field view", "splash removed"}, Play}));
}

}  // namespace
}  // namespace Veltro::Granulo
