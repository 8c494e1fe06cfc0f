/*
 * Runs the composed game inside the test process and looks straight into its scenes: the fade of
 * the field stage, the punch of the next block picture and the filming hand. The tests share a
 * path: Start, 600 frames to reach home, the HomeWindow through the modes controller, TryToPlay
 * for Beta, then more frames until the level is there. Nothing moves between RunFrames calls, so
 * each wait is a frame count at 120 frames a second. Scenes, the asset root and fatal errors are
 * reached through static calls, which is why a changed root has to be put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/ui/WindowCreator.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/flow/modes/GameMode.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/windows/HomeWindow.h"
#include "game/modes/tutorials/InstructionWindowGranulo.h"
#include "framework/input/IInputProvider.h"
#include "platform/core/Fatal.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/app/root/support/ComposedGame.h"

namespace Veltro::Granulo {
namespace {

using Testing::ComposedGame;

// Home fades in over the mode scene at start: its stage (an unpainted field, the NEXT card)
// stays out of sight until the first level starts.
TEST_F(ComposedGame, TheStageShowsFromItsFirstLevelOn) {
    GameRoot& root = Start();
    // A third of a second in, home is still fading over the scene behind it, which is when a
    // visible stage would show through.
    app_->RunFrames(40);
    // Gives -1 when the scene, the canvas or its group is missing, so a stage that was never built
    // cannot pass for a hidden one with alpha 0.
    const auto stageAlpha = [](const char* sceneName) {
        Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName);
        Engine::GameObject* canvas = scene ? scene->Find("FieldCanvas") : nullptr;
        auto* group = canvas ? canvas->GetComponent<Engine::Ui::CanvasGroup>() : nullptr;
        return group ? group->alpha() : -1.0f;
    };
    EXPECT_EQ(stageAlpha("Alpha"), 0.0f);
    app_->RunFrames(560);
    auto modes = root.Project().Resolve<Modes::GameModesController>();
    auto home = modes->CurrentMode()->WindowCreator()->CurrentWindows();
    ASSERT_EQ(home.size(), 1u);
    // The cast is unchecked and relies on home being the one open window. The result is not
    // awaited; the 240 frames that follow give the mode 2 s to start.
    static_cast<HomeWindow*>(home.front())->TryToPlay(Modes::GameModeType::Beta).Forget();
    app_->RunFrames(240);
    EXPECT_EQ(stageAlpha("Beta"), 1.0f);
}

// The NEXT card's picture punches each time the spawner has a new next block, and springs
// back to its own size.
TEST_F(ComposedGame, NextBlockPicturePunchesOnANewNextBlock) {
    GameRoot& root = Start();
    app_->RunFrames(600);
    auto modes = root.Project().Resolve<Modes::GameModesController>();
    auto home = modes->CurrentMode()->WindowCreator()->CurrentWindows();
    ASSERT_EQ(home.size(), 1u);
    static_cast<HomeWindow*>(home.front())->TryToPlay(Modes::GameModeType::Beta).Forget();
    app_->RunFrames(240);
    // Closes the first level's instructions directly instead of pressing a button. The 480 frames
    // after it, 4 s, let the countdown pass so that the card is at rest before the first punch.
    modes->ModeOf(Modes::GameModeType::Beta)->WindowCreator()->TryClose<Modes::InstructionWindowGranulo>();
    app_->RunFrames(480);

    Engine::Scene* scene = Engine::SceneManager::GetSceneByName("Beta");
    ASSERT_NE(scene, nullptr);
    Engine::GameObject* next = scene->Find("FieldCanvas/NextCard/Next");
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->transform().localScale().x, 1.0f) << "at rest between punches";

    auto spawner = Mode(Modes::GameModeType::Beta).Resolve<GameBlockSpawner>();
    // One punch, then two in quick succession: the second starts from the first one's end.
    for (int again : {-1, 6}) {
        // With -1 no frame matches and a single punch plays. With 6 the second is raised 0.05 s
        // into the first; at 0.2 s it ends around frame 30, so the 36 frames are enough for both
        // cases to come to rest.
        SCOPED_TRACE(again);
        spawner->NewNextBlock.Raise();
        float largest = 0.0f;
        for (int frame = 0; frame < 36; ++frame) {  // 0.3 s, longer than the 0.2 s punch
            if (frame == again) spawner->NewNextBlock.Raise();
            app_->RunFrames(1);
            // Sampled after every frame, because the peak lies somewhere inside the punch and the
            // scale is back at 1 by the end of the loop.
            largest = std::max(largest, next->transform().localScale().x);
        }
        EXPECT_GT(largest, 1.05f);
        // The same ceiling holds for both rounds: a second punch added to what is left of the
        // first would go past 1.15.
        EXPECT_LE(largest, 1.15f + 1e-3f) << "punches never add up";
        EXPECT_FLOAT_EQ(next->transform().localScale().x, 1.0f);
    }
    EXPECT_FALSE(Engine::FatalErrors::First().has_value());
}

// Starts the endless mode from home and runs into its first level's play.
void PlayEndless(GameRoot& root, Engine::App& app) {
    // Expects the caller to have run the start-up already, with home as the one open window. A
    // failed ASSERT here returns from this helper alone, so the calling test goes on with the
    // failure recorded.
    auto modes = root.Project().Resolve<Modes::GameModesController>();
    auto home = modes->CurrentMode()->WindowCreator()->CurrentWindows();
    ASSERT_EQ(home.size(), 1u);
    static_cast<HomeWindow*>(home.front())->TryToPlay(Modes::GameModeType::Beta).Forget();
    app.RunFrames(240);
    modes->ModeOf(Modes::GameModeType::Beta)->WindowCreator()->TryClose<Modes::InstructionWindowGranulo>();
    app.RunFrames(480);
}

// With the footage setting on, the falling-block scenes carry the filming hand: it follows
// the player's pointer and presses and releases with it.
TEST_F(ComposedGame, TheFilmingHandFollowsThePointerWhenTheSettingIsOn) {
    const std::string authored = Engine::Assets::Root();
    // The folder has a fixed name, so leftovers of an earlier run are removed first; the copy
    // would throw on files already there. The parent is created separately because a recursive
    // copy makes just the last folder of its target.
    const auto assets = std::filesystem::temp_directory_path() / "granulo_flows" / "CreoHandAssets";
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets.parent_path());
    std::filesystem::copy(authored, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Settings/Granulo/CreoHandSettings.json") << R"({"enabled": true})";
    // Puts the root back however the test ends, since a failed ASSERT returns early and later
    // tests in the process would otherwise read from this folder.
    struct RestoreAssets {
        std::string root;
        ~RestoreAssets() { Engine::Assets::SetRoot(root); }
    } restore{authored};
    // Set before Start, so that the game is composed with the hand switched on.
    Engine::Assets::SetRoot(assets.string());

    GameRoot& root = Start();
    app_->RunFrames(600);
    PlayEndless(root, *app_);
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName("Beta");
    ASSERT_NE(scene, nullptr);
    Engine::GameObject* hand = scene->Find("CreoHandCanvas/CreoHand");
    ASSERT_NE(hand, nullptr);
    Engine::GameObject* finger = hand->Find("Finger");
    ASSERT_NE(finger, nullptr);

    auto pointer = Mode(Modes::GameModeType::Beta).Resolve<Orvane::Input::IInputProvider>();
    input_.PushPointerMove({420, 700});
    input_.PushPointerDown({420, 700});
    app_->RunFrames(150);
    // The hand is compared with the position the mode's own input provider reports, not with the
    // raw 420, 700 that was pushed.
    const Engine::Vector2 at = pointer->PointerPosition();
    EXPECT_NEAR(hand->transform().position().x, at.x, 1.0f);
    EXPECT_NEAR(hand->transform().position().y, at.y, 1.0f);
    // The finger shrinks to 0.85 while the pointer is down; 150 frames, 1.25 s, let both the move
    // and the press settle before the check.
    EXPECT_NEAR(finger->transform().localScale().x, 0.85f, 1e-3f) << "pressed with the pointer";
    input_.PushPointerUp({420, 700});
    app_->RunFrames(60);
    EXPECT_NEAR(finger->transform().localScale().x, 1.0f, 1e-3f) << "released with it";
    EXPECT_FALSE(Engine::FatalErrors::First().has_value());
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace Veltro::Granulo
