/*
 * Exercises the level provider together with the order, config and builder classes it depends on,
 * all resolved from a container. Build binds the chain around one settings asset and resolves the
 * provider; a test then starts a new game or deserializes a save before it reads the current
 * level. Moves change only the pending number, which is also what gets saved, and
 * ApplyPendingLevel makes it current. The asset stays shared with the fixture, so some tests edit
 * it after Build to provoke lookup failures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelsTestSupport.h"
#include "game/flow/levels/LevelBuilder.h"
#include "game/flow/levels/LevelOrderProvider.h"
#include "game/flow/levels/LevelProvider.h"
#include "platform/di/Container.h"
#include "platform/settings/Settings.h"

namespace Veltro::LevelBased {
namespace {

using Modes::GameModeType;
using Testing::TestLevelData;
using Provider = LevelProvider<TestLevelData>;

// The level chain of one mode, bound as a mode container binds it.
class LevelProviderTest : public ::testing::Test {
protected:
    // Call this once per test, before anything touches provider. The mode type matters only to the
    // save id in these tests, so most leave it at Alpha.
    void Build(std::shared_ptr<LevelBasedSettings<TestLevelData>> asset, GameModeType type = GameModeType::Alpha) {
        settings = asset;
        c.Bind<Orvane::Saves::ISaveablesRegistry>().FromInstance(registry);
        c.Bind<GameModeType>().FromInstance(std::make_shared<GameModeType>(type));
        // One asset is bound under two types: the order classes take the settings without level
        // data, while the config classes need the typed entries.
        c.Bind<LevelBasedSettings<>, LevelBasedSettings<TestLevelData>>().FromInstance(asset);
        c.BindSingle<LevelsRandomOrderProvider>();
        c.BindInterfacesTo<LevelOrderProvider>().AsSingle();
        c.BindInterfacesTo<LevelConfigProvider<TestLevelData>>().AsSingle();
        c.BindInterfacesTo<LevelBuilder<TestLevelData>>().AsSingle();
        // The self binding is what lets the next line resolve the concrete Provider; the
        // interfaces alone would not.
        c.BindInterfacesAndSelfTo<Provider>().AsSingle();
        provider = c.Resolve<Provider>();
    }
    void NewGame() { provider->PrepareInitial(); }

    Engine::Di::Container c{"Mode"};
    std::shared_ptr<Testing::FakeSaveablesRegistry> registry = std::make_shared<Testing::FakeSaveablesRegistry>();
    std::shared_ptr<LevelBasedSettings<TestLevelData>> settings;
    std::shared_ptr<Provider> provider;
};

TEST_F(LevelProviderTest, SavesUnderTheModeNameAndANewGameStartsAtTheFirstTutorial) {
    Build(Testing::MakeSettings({"t1"}, {"m1"}), GameModeType::Beta);
    // Resolving the provider in Build is enough to register it, before any level has been
    // prepared.
    ASSERT_EQ(registry->Saveables().size(), 1u);
    EXPECT_EQ(registry->Saveables()[0]->SaveId(), "LevelSaveBeta");
    EXPECT_EQ(LevelSaveId(GameModeType::Gamma), "LevelSaveGamma");

    NewGame();
    EXPECT_EQ(provider->CurrentLevelNumber(), 1);
    EXPECT_EQ(provider->PendingLevelNumber(), 1);
    EXPECT_EQ(provider->CurrentLevelConfig().LevelId(), "t1");
    EXPECT_TRUE(provider->CurrentLevelConfig().IsTutorial());
    EXPECT_EQ(provider->Serialize().Level, 1);
}

TEST_F(LevelProviderTest, WithoutTutorialsLevelOneIsTheFirstMainLevel) {
    Build(Testing::MakeSettings({}, {"m1", "m2"}));
    NewGame();
    EXPECT_EQ(provider->CurrentLevel()->Config()->LevelId(), "m1");
    // The moves value is the entry's position in the asset, so 0 proves that the first entry was
    // picked.
    EXPECT_EQ(provider->CurrentLevel()->LevelData().moves, 0);
}

// Two moves without an apply take pending from 1 to 2 to 3 while current stays 1. After the apply,
// level 3 is one tutorial plus main position 2, so m2, whose entry sits at index 2 and has 2
// moves.
TEST_F(LevelProviderTest, PendingMovesAheadOfCurrentUntilApplied) {
    Build(Testing::MakeSettings({"t1"}, {"m1", "m2", "m3"}));
    NewGame();
    provider->MoveToNext();
    EXPECT_EQ(provider->Serialize().Level, 2) << "the save holds the pending number";
    provider->MoveToNext();
    EXPECT_EQ(provider->CurrentLevelNumber(), 1);
    EXPECT_EQ(provider->PendingLevelNumber(), 3) << "counted from the pending number";
    EXPECT_EQ(provider->CurrentLevelConfig().LevelId(), "t1") << "the current level is untouched";

    provider->ApplyPendingLevel();
    EXPECT_EQ(provider->CurrentLevelNumber(), 3);
    EXPECT_EQ(provider->CurrentLevel()->LevelNumber(), 3);
    EXPECT_EQ(provider->CurrentLevelConfig().LevelId(), "m2");
    EXPECT_EQ(provider->CurrentLevel()->LevelData().moves, 2);

    // Moving backwards follows the same two steps as moving forwards.
    provider->MoveTo(1);
    provider->ApplyPendingLevel();
    EXPECT_EQ(provider->CurrentLevelConfig().LevelId(), "t1");
}

// Cycling is off, so level 5 with three main levels repeats the last one, m3, on attempt 5 - 3 + 1
// = 3.
TEST_F(LevelProviderTest, LoadingASaveMakesThatLevelCurrentAndPending) {
    Build(Testing::MakeSettings({}, {"m1", "m2", "m3"}));
    LevelSave save;
    save.Level = 5;
    provider->Deserialize(save);
    EXPECT_EQ(provider->CurrentLevelNumber(), 5);
    EXPECT_EQ(provider->PendingLevelNumber(), 5);
    EXPECT_EQ(provider->CurrentLevelConfig().LevelId(), "m3");
    EXPECT_EQ(provider->CurrentLevelConfig().AttemptNumber(), 3);
    // Pending equals current after a load, so applying it leaves the level where it was.
    provider->ApplyPendingLevel();
    EXPECT_EQ(provider->CurrentLevelNumber(), 5);
}

TEST_F(LevelProviderTest, ASavedLevelWithoutAConfigStartsTheNearestLevelThatHasOne) {
    // Level 3 refers to an id the configs no longer hold; 1 and 2 still play.
    auto asset = Testing::MakeSettings({"t1"}, {"m1", "gone", "m3"});
    // Only the config entry goes; the order list still names the id, so level 3 exists as a number
    // but cannot be built.
    std::erase_if(asset->levelConfigs, [](const auto& config) { return config.LevelId() == "gone"; });
    Build(asset);
    struct Case {
        int saved;
        int started;
        const char* id;
    };
    // A saved 3 falls back to 2, the playable level below it, and not forward to 4. Numbers below
    // 1 start at level 1, and 4 is kept because its own config exists. Inside the loop, c is the
    // case and hides the fixture's container.
    for (const Case& c : {Case{3, 2, "m1"}, Case{4, 4, "m3"}, Case{0, 1, "t1"}, Case{-3, 1, "t1"}}) {
        LevelSave save;
        save.Level = c.saved;
        provider->Deserialize(save);
        EXPECT_EQ(provider->CurrentLevelNumber(), c.started) << c.saved;
        EXPECT_EQ(provider->PendingLevelNumber(), c.started) << c.saved;
        EXPECT_EQ(provider->CurrentLevelConfig().LevelId(), c.id) << c.saved;
    }

    // Nothing at all to play: the load fails with the mode's save id.
    settings->levelConfigs.clear();
    LevelSave save;
    save.Level = 2;
    EXPECT_THROW(provider->Deserialize(save), std::invalid_argument);
}

// The duplicate is appended with 99 moves, so a lookup that let later entries win would show in
// the moves count. The pointer comparison goes further: the level's config is the asset's entry
// itself, not an equal copy.
TEST_F(LevelProviderTest, ConfigsAreTheAssetsOwnEntriesLookedUpByFirstId) {
    auto asset = Testing::MakeSettings({}, {"m1", "m2"});
    LevelConfig<TestLevelData> duplicate;
    duplicate.SetLevelId("m1");
    duplicate.levelData.moves = 99;
    asset->levelConfigs.push_back(duplicate);
    Build(asset);

    auto level = provider->GetLevelByNumber(1);
    EXPECT_EQ(level->LevelData().moves, 0) << "the first entry with the id wins";
    EXPECT_EQ(level->Config().get(), static_cast<ILevelConfig<TestLevelData>*>(&settings->levelConfigs[0]));

    // Level 4 is two past the end of a two-level list, so it repeats m2 on attempt 4 - 2 + 1 = 3.
    auto later = provider->GetLevelByNumber(4);
    EXPECT_EQ(later->Config()->AttemptNumber(), 3);
    // The first level is still held here, so the second cannot reuse its address and compare equal
    // by chance.
    EXPECT_EQ(provider->GetLevelByNumber(4).get() == later.get(), false) << "built anew each time";

    // The new id becomes main position 3 with no config behind it. The exception comes from MoveTo
    // itself, so a bad target is found before any apply.
    settings->levelsOrder.mainLevelsOrder.push_back("missing");
    try {
        provider->MoveTo(3);
        FAIL() << "an unknown id must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Cannot find config for missing");
    }
}

// Build is not needed, since only the reader and the settings type take part. Keys left out of the
// text keep their defaults, as the seed of 42 and the completing delay of 0.5 show, and the second
// entry needs nothing but its id.
TEST_F(LevelProviderTest, TheAssetReadsFromJson) {
    LevelBasedSettings<TestLevelData> asset;
    Engine::ReadSettingsText(R"({
        "levelsOrder": {"cyclingEnabled": true, "cyclingStartNumber": 2, "mainLevelsOrder": ["a", "b"]},
        "levelDelaySettings": {"levelFailingDelay": 1.5},
        "levelConfigs": [{"levelId": "a", "areaId": "Area_01", "levelData": {"moves": 25}}, {"levelId": "b"}]
    })", "test", asset);
    EXPECT_TRUE(asset.levelsOrder.cyclingEnabled);
    EXPECT_EQ(asset.levelsOrder.cyclingStartNumber, 2);
    EXPECT_EQ(asset.levelsOrder.randomSeed, 42);
    EXPECT_FLOAT_EQ(asset.levelDelaySettings.levelFailingDelay, 1.5f);
    EXPECT_FLOAT_EQ(asset.levelDelaySettings.levelCompletingDelay, 0.5f);
    ASSERT_EQ(asset.levelConfigs.size(), 2u);
    EXPECT_EQ(asset.levelConfigs[0].AreaId(), "Area_01");
    EXPECT_EQ(asset.levelConfigs[0].LevelData().moves, 25);
    EXPECT_EQ(asset.levelConfigs[1].LevelId(), "b");
}

}  // namespace
}  // namespace Veltro::LevelBased
