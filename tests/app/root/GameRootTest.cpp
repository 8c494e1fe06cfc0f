#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/root/FrameClock.h"
#include "app/root/GameRoot.h"
#include "app/root/StandIns.h"
#include "app/root/UiQueries.h"
#include "framework/ui/WindowCreator.h"
#include "game/flow/modes/GameMode.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/windows/HomeWindow.h"
#include "game/flow/windows/LevelResultWindows.h"
#include "game/modes/tutorials/InstructionWindowGranulo.h"
#include "platform/core/Fatal.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/reachability/Reachability.h"
#include "platform/render/RenderBackend.h"
#include "platform/screen/Screen.h"
#include "platform/storage/MemoryFileSystem.h"
#include "tests/app/root/support/ComposedGame.h"

namespace Veltro::Granulo {
namespace {

using Testing::ComposedGame;

// The start-up awaits the publisher services before the kernel initialises: they must be
// ready by then, or the splash stays for ever.
TEST_F(ComposedGame, StartsUpToTheHomeWindow) {
    GameRoot& root = Start();
    app_->RunFrames(600);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("Game"), nullptr);
    EXPECT_THAT(Windows(), ::testing::ElementsAre("HomeWindow"));
    auto modes = root.Project().Resolve<Modes::GameModesController>();
    EXPECT_EQ(modes->CurrentModeType(), Modes::GameModeType::Alpha);
    EXPECT_FALSE(Engine::FatalErrors::First().has_value());
    // The save scheduler ran on the kernel's late tick. The save is packed on a pool
    // thread and stored on a later frame: on a busy machine that takes a while.
    for (int i = 0; i < 1000 && !files_->Exists("data/save.dat"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app_->RunFrames(1);
    }
    EXPECT_TRUE(files_->Exists("data/save.dat"));
}

TEST_F(ComposedGame, WaitsOfflineAndGoesOnOnceConnected) {
    network_->SetOnline(false);
    Start();
    app_->RunFrames(600);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Game"), nullptr);
    EXPECT_THAT(Windows(), ::testing::ElementsAre("CheckConnectionPopup"));
    network_->SetOnline(true);
    app_->RunFrames(600);
    EXPECT_THAT(Windows(), ::testing::ElementsAre("HomeWindow"));
}

// Neither the endless nor the shaped-field mode completes a level in play; the debug tools
// fire LevelCompleting. Their windows build, and the chain goes on to the next level.
TEST_F(ComposedGame, EndlessAndShapedLevelsCompleteIntoTheNextLevel) {
    GameRoot& root = Start();
    app_->RunFrames(600);
    auto modes = root.Project().Resolve<Modes::GameModesController>();
    for (Modes::GameModeType type : {Modes::GameModeType::Beta, Modes::GameModeType::Gamma}) {
        SCOPED_TRACE(Modes::ToString(type));
        auto home = modes->CurrentMode()->WindowCreator()->CurrentWindows();
        ASSERT_EQ(home.size(), 1u);
        ASSERT_NE(dynamic_cast<HomeWindow*>(home.front()), nullptr);
        static_cast<HomeWindow*>(home.front())->TryToPlay(type).Forget();
        app_->RunFrames(240);
        const auto& mode = modes->ModeOf(type);
        ASSERT_EQ(modes->CurrentModeType(), type);
        // The first level's instructions, then the countdown.
        mode->WindowCreator()->TryClose<Modes::InstructionWindowGranulo>();
        app_->RunFrames(480);
        mode->SignalBus()->Fire<LevelCompleting>();
        app_->RunFrames(120);
        LevelCompletingWindow* completing = nullptr;
        for (auto* window : mode->WindowCreator()->CurrentWindows())
            if (auto* w = dynamic_cast<LevelCompletingWindow*>(window)) completing = w;
        ASSERT_NE(completing, nullptr);
        EXPECT_EQ(mode->LevelProvider().PendingLevelNumber(), 2);
        completing->NextButtonClicked();
        app_->RunFrames(240);
        EXPECT_EQ(mode->LevelProvider().CurrentLevelNumber(), 2);
        EXPECT_THAT(Windows(), ::testing::Contains("GameWindow"));
        EXPECT_THAT(Windows(), ::testing::Not(::testing::Contains("LevelCompletingWindow")));
        // The next level fails and goes home.
        mode->SignalBus()->Fire<LevelFailing>();
        app_->RunFrames(120);
        for (auto* window : mode->WindowCreator()->CurrentWindows())
            if (auto* failing = dynamic_cast<LevelFailingWindow*>(window)) failing->Close();
        app_->RunFrames(240);
        EXPECT_THAT(Windows(), ::testing::ElementsAre("HomeWindow"));
        EXPECT_EQ(mode->LevelProvider().CurrentLevelNumber(), 3);
    }
    EXPECT_FALSE(Engine::FatalErrors::First().has_value());
}

}  // namespace
}  // namespace Veltro::Granulo
