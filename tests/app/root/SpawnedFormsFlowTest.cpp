#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/field/model/Block.h"
#include "game/field/model/Field.h"
#include "game/field/model/FieldDump.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/flow/levels/Level.h"
#include "platform/di/Container.h"
#include "tests/app/root/support/BotPlayer.h"
#include "tests/app/root/support/ComposedGame.h"

namespace Veltro::Granulo {
namespace {

using Modes::GameModeType;
using Testing::BotPlayer;

// Every block a falling-block mode puts on its field, by the mode's level number then.
class SpawnedForms : public Testing::ComposedGame {
protected:
    using Forms = std::map<int, std::vector<std::string>>;

    // The handlers hold the mode's services: they go before the game does.
    void TearDown() override {
        subscriptions.clear();
        ComposedGame::TearDown();
    }

    void Listen(GameModeType type) {
        Engine::Di::Container& mode = Mode(type);
        auto spawner = mode.Resolve<GameBlockSpawner>();
        auto fields = mode.Resolve<FieldProvider>();
        auto levels = mode.Resolve<LevelBased::ILevelProvider>();
        Forms& forms = spawned[type];
        subscriptions.push_back(spawner->NewNextBlock.Subscribe([fields, levels, &forms] {
            if (fields->Field && fields->Field->Block())
                forms[levels->CurrentLevelNumber()].push_back(FormName(fields->Field->Block()->BlockFormType));
        }));
    }
    // The bot plays until the mode has put `count` blocks on the field of `level`, or the
    // level is lost.
    bool PlayBlocks(GameModeType type, int level, std::size_t count) {
        {
            BotPlayer bot(*app_, input_, Mode(type));
            RunUntil([&] { return spawned[type][level].size() >= count || IsOpen("LevelFailingWindow"); }, 120);
        }
        // The bot may stop in the middle of a gesture.
        input_.PushPointerUp({0, 0});
        app_->Step();
        return spawned[type][level].size() >= count;
    }
    static long Count(const std::vector<std::string>& forms, const char* form, std::size_t first = SIZE_MAX) {
        return std::count(forms.begin(), forms.begin() + static_cast<long>(std::min(first, forms.size())), form);
    }
    // The first level of a new game: its first blocks take the mode's first bag whole, so its
    // O was drawn and came as a second L.
    static void ExpectNoOButTwoLs(const std::vector<std::string>& forms) {
        ASSERT_GE(forms.size(), BagSize) << "too few blocks to tell";
        EXPECT_EQ(Count(forms, "O"), 0) << ::testing::PrintToString(forms);
        EXPECT_GE(Count(forms, "L", BagSize), 2) << ::testing::PrintToString(forms);
    }
    // Thirteen blocks in a row always take one whole bag, and with it an O.
    static void ExpectAnO(const std::vector<std::string>& forms) {
        ASSERT_GE(forms.size(), 2 * BagSize - 1) << "too few blocks to tell";
        EXPECT_GE(Count(forms, "O"), 1) << ::testing::PrintToString(forms);
    }
    static constexpr std::size_t BagSize = 7;

    std::map<GameModeType, Forms> spawned;
    std::vector<Engine::EventSubscription> subscriptions;
};

TEST_F(SpawnedForms, TheGoalModeHoldsItsOBlocksBackOnlyOnTheFirstLevel) {
    Start();
    ASSERT_TRUE(PressWhenShown("Play", 6)) << "home";
    Listen(GameModeType::Alpha);
    ASSERT_TRUE(PressWhenShown("Play", 3)) << "goal explanation";
    ASSERT_TRUE(PressWhenShown("Play", 3)) << "instructions";
    {
        BotPlayer bot(*app_, input_, Mode(GameModeType::Alpha));
        ASSERT_TRUE(RunUntil([&] { return IsOpen("LevelCompletingWindow"); }, 240));
    }
    ASSERT_TRUE(PressWhenShown("Claim", 3));
    ASSERT_TRUE(PressWhenShown("Play", 6)) << "the second level's goal";
    ASSERT_TRUE(PlayBlocks(GameModeType::Alpha, 2, 2 * BagSize - 1));

    ExpectNoOButTwoLs(spawned[GameModeType::Alpha][1]);
    ExpectAnO(spawned[GameModeType::Alpha][2]);
}

// An endless level ends when its field fills up, which can come before a whole bag: the
// later level is made current as a save would make it.
TEST_F(SpawnedForms, TheEndlessModeHoldsItsOBlocksBackOnlyOnTheFirstLevel) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level == 1) {
            Start({.remoteProfile = "FreeEndless"});
        } else {
            subscriptions.clear();
            Restart({.remoteProfile = "FreeEndless"});
        }
        ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 6));
        if (level != 1) {
            auto levels = Mode(GameModeType::Beta).Resolve<LevelBased::ILevelSwitcher>();
            levels->MoveTo(level);
            levels->ApplyPendingLevel();
        }
        Listen(GameModeType::Beta);
        ASSERT_TRUE(PressWhenShown("Endless", 3)) << "home";
        if (level == 1) {
            ASSERT_TRUE(PressWhenShown("Play", 3)) << "instructions";
        }
        ASSERT_TRUE(PlayBlocks(GameModeType::Beta, level, level == 1 ? BagSize : 2 * BagSize - 1));
        ASSERT_EQ(Dump()["game"]["levels"]["Beta"], level);
    }
    ExpectNoOButTwoLs(spawned[GameModeType::Beta][1]);
    ExpectAnO(spawned[GameModeType::Beta][2]);
}

}  // namespace
}  // namespace Veltro::Granulo
