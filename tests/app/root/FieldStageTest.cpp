#include <gtest/gtest.h>

#include <algorithm>

#include "framework/ui/WindowCreator.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/flow/modes/GameMode.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/windows/HomeWindow.h"
#include "game/modes/tutorials/InstructionWindowGranulo.h"
#include "platform/core/Fatal.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "tests/app/root/support/ComposedGame.h"

namespace Veltro::Granulo {
namespace {

using Testing::ComposedGame;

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
        SCOPED_TRACE(again);
        spawner->NewNextBlock.Raise();
        float largest = 0.0f;
        for (int frame = 0; frame < 36; ++frame) {  // 0.3 s, longer than the 0.2 s punch
            if (frame == again) spawner->NewNextBlock.Raise();
            app_->RunFrames(1);
            largest = std::max(largest, next->transform().localScale().x);
        }
        EXPECT_GT(largest, 1.05f);
        EXPECT_LE(largest, 1.15f + 1e-3f) << "punches never add up";
        EXPECT_FLOAT_EQ(next->transform().localScale().x, 1.0f);
    }
    EXPECT_FALSE(Engine::FatalErrors::First().has_value());
}

}  // namespace
}  // namespace Veltro::Granulo
