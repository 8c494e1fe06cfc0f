#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/root/FrameClock.h"
#include "app/root/GameRoot.h"
#include "app/root/StandIns.h"
#include "app/root/UiQueries.h"
#include "game/flow/modes/GameModesController.h"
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
    // The save scheduler ran on the kernel's late tick.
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

}  // namespace
}  // namespace Veltro::Granulo
