/*
 * Plays the whole playable level without a window: countdown, scoring, restart after an overflow,
 * and drawing on demand. The fixture wires the level to an app, a headless renderer and a draw
 * switch, then loads its scene. Tests advance time in frames and raise the field's own events
 * instead of playing blocks into place, so scores follow from exact grain counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/field/model/Field.h"
#include "game/field/playable/PlayableLevel.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/screen/Screen.h"

namespace Veltro::Granulo {
namespace {

// Starts switched off, so tests that don't look at pixels run without drawing.
struct SwitchedDraw final : IFrameDrawPolicy {
    bool ShouldDraw() const override { return on; }
    bool on = false;
};

class PlayableLevelTest : public ::testing::Test {
protected:
    PlayableLevelTest() {
        // Screen, time and application state are global, so the size is set before the level is
        // built and everything is reset again in the destructor.
        Engine::Screen::Reset();
        Engine::Screen::SetSize(Width, Height);
        level = std::make_unique<PlayableLevel>(app->Loop(), app->GetWorld().Routines(), *renderer, input, draw);
        // The level must exist before its scene is loaded.
        Engine::SceneManager::LoadScene(PlayableLevel::SceneName);
    }
    ~PlayableLevelTest() override {
        // The level was given the app's loop and routines by reference, so it goes before the app
        // that owns them.
        level.reset();
        app->Shutdown();
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }
    void Seconds(float s) { app->RunFrames(static_cast<int>(s * 120.0f + 0.5f)); }

    static constexpr int Width = 310, Height = 672;
    // The app, renderer, input and draw switch are declared before the level, so they are ready
    // when the constructor body builds it.
    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::InputSystem input;
    SwitchedDraw draw;
    std::unique_ptr<PlayableLevel> level;
};

TEST_F(PlayableLevelTest, PlayStartsAfterTheCountdownAndClearedGrainsScore) {
    Seconds(0.5f);
    ASSERT_NE(level->CurrentField(), nullptr);
    EXPECT_FALSE(level->IsPlaying()) << "still counting down";
    // 60 frames so far and 72 more make 1.1 s, which puts the end of the countdown between the two
    // checks.
    Seconds(0.6f);
    EXPECT_TRUE(level->IsPlaying());

    // Ten points per cleared grain, a hundred points to one shown.
    level->CurrentField()->LineWasCompleted.Raise(500, 1);
    EXPECT_EQ(level->Score(), 50);
    EXPECT_EQ(level->BestScore(), 50);
    // Adds to the running score: 120 grains are 1200 points, shown as 12, and 50 + 12 = 62.
    level->CurrentField()->LineWasCompleted.Raise(120, 2);
    EXPECT_EQ(level->Score(), 62);
    EXPECT_EQ(level->BestScore(), 62);
    EXPECT_EQ(level->LevelsStarted(), 1);
}

TEST_F(PlayableLevelTest, AnOverflowRestartsAtZeroAndKeepsTheBest) {
    Seconds(1.1f);
    level->CurrentField()->LineWasCompleted.Raise(300, 1);
    ASSERT_EQ(level->Score(), 30);
    // The overflow event carries the block that didn't fit, so there must be a falling block to
    // pass.
    Block* block = level->CurrentField()->Block();
    ASSERT_NE(block, nullptr);
    level->CurrentField()->RunOutOfSpaceForBlock.Raise(*block);
    app->Step();
    EXPECT_EQ(level->LevelsStarted(), 2);
    EXPECT_EQ(level->Score(), 0);
    EXPECT_EQ(level->BestScore(), 30);
    EXPECT_FALSE(level->IsPlaying()) << "a fresh countdown";
    // The field is fetched again, since the restart may have replaced it. Points count even though
    // the new countdown is still running.
    level->CurrentField()->LineWasCompleted.Raise(100, 1);
    EXPECT_EQ(level->Score(), 10);
    EXPECT_EQ(level->BestScore(), 30) << "below the best";
}

TEST_F(PlayableLevelTest, DrawsOnlyTheFramesThePolicyAsksFor) {
    // True if some pixel differs from the first in red, green or blue. Alpha is left out, so a
    // plain cleared image counts as one colour.
    const auto distinctColours = [this] {
        const Engine::Image shot = renderer->ReadPixels();
        const auto first = shot.pixels.front();
        return std::any_of(shot.pixels.begin(), shot.pixels.end(), [&](const Engine::Color32& p) {
            return p.r != first.r || p.g != first.g || p.b != first.b;
        });
    };
    Seconds(0.5f);
    EXPECT_FALSE(distinctColours()) << "nothing drawn yet";
    // Half a second has already passed undrawn, so the single step below shows that drawing
    // depends on the policy and not on the level's progress.
    draw.on = true;
    app->Step();
    EXPECT_TRUE(distinctColours()) << "the scene was drawn";
}

}  // namespace
}  // namespace Veltro::Granulo
