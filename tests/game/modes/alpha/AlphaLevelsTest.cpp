/*
 * Checks the shipped Alpha level settings for consistency, then the two Alpha providers that turn
 * a level number into values. The first two tests read settings, one from the real asset and one
 * from a short inline text. The provider tests use a fake level source instead: they change its
 * number, call Prepare and look at what the providers return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/flow/levels/LevelBasedSettings.h"
#include "game/modes/alpha/AlphaLevelBasedSettings.h"
#include "game/modes/alpha/AlphaProviders.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {
namespace {

TEST(AlphaAuthoredLevels, EveryLevelHasAGoalWithinItsRegionsColoursAndAPositiveBudget) {
    const auto settings = Engine::LoadSettings<AlphaLevelBasedSettings>("Settings/Alpha");
    ASSERT_FALSE(settings.levelConfigs.empty());
    // The loop below looks up a region for each level, so an empty list stops the test here.
    ASSERT_FALSE(settings.gravitySpeedCoefRanges.empty());
    std::set<std::string> ids;
    for (std::size_t i = 0; i < settings.levelConfigs.size(); ++i) {
        const auto& config = settings.levelConfigs[i];
        const AlphaModeData& data = config.levelData.modeData;
        // Level numbers start at 1 while the list starts at 0, so entry 0 is checked against the
        // region of level 1.
        const int level = static_cast<int>(i) + 1;
        SCOPED_TRACE(config.levelId);
        ids.insert(config.levelId);
        ASSERT_TRUE(data.goalData);
        EXPECT_GT(data.movesAmount, 0);
        const RegionSettingsRange& region = settings.GetRegionSettings(level);
        // Stays 0 for a goal without a colour, such as a score goal, and then passes the colour
        // check below.
        int color = 0;
        if (auto* l = dynamic_cast<const LinesGoalData*>(data.goalData.Get())) color = static_cast<int>(l->goalColorType);
        if (auto* g = dynamic_cast<const SandGrainsGoalData*>(data.goalData.Get())) color = static_cast<int>(g->goalColorType);
        if (auto* s = dynamic_cast<const ScoreGoalData*>(data.goalData.Get())) {
            // With a modulus of 10, a goal of 250 passes and 255 does not.
            EXPECT_EQ(s->scorePointsAmount % settings.scoreModulus, 0);
        }
        // Colour numbers go up to and including the region's amount: with 4 colours, colour 4 is
        // still allowed.
        EXPECT_LE(color, region.colorAmounts);
    }
    // A repeated id is stored once in the set, so the sizes differ if two configs share one.
    EXPECT_EQ(ids.size(), settings.levelConfigs.size()) << "level ids are unique";
    for (const auto& id : settings.levelsOrder.mainLevelsOrder) EXPECT_TRUE(ids.count(id)) << id;
    for (const auto& id : settings.levelsOrder.tutorialLevelsOrder) EXPECT_TRUE(ids.count(id)) << id;
}

TEST(AlphaAuthoredLevels, DefaultsWhereTheFileIsSilent) {
    AlphaLevelBasedSettings settings;
    // The text gives just the bounds of one region. Level 2 lies within 1 to 3, so the lookup
    // finds that region and its other values show the defaults.
    Engine::ReadSettingsText(R"({"gravitySpeedCoefRanges": [{"startLevel": 1, "endLevel": 3}]})", "a", settings);
    EXPECT_EQ(settings.scoreModulus, 10);
    EXPECT_EQ(settings.GetRegionSettings(2).colorAmounts, 4);
    EXPECT_EQ(settings.GetRegionSettings(2).gravityCoef, 1.0f);
    EXPECT_EQ(settings.GetRegionSettings(2).movesCoef, 1.0f);
}

struct FakeLevels final : LevelBased::ILevelProvider {
    int CurrentLevelNumber() const override { return number; }
    int PendingLevelNumber() const override { return number; }
    const LevelBased::ILevelConfig<>& CurrentLevelConfig() const override { return config; }
    int number = 1;
    LevelBased::LevelConfig<> config;
};

TEST(AlphaProvidersTest, TakeTheCurrentLevelsRegionAtEachPrepare) {
    auto levels = std::make_shared<FakeLevels>();
    auto settings = std::make_shared<AlphaLevelBasedSettings>();
    // The first four values are first level, last level, gravity coefficient and colour count.
    // Level 1 falls in the first range and level 7 in the second.
    settings->gravitySpeedCoefRanges = {{1, 5, 0.8f, 3, 1.0f}, {6, 10, 1.5f, 4, 1.0f}};
    ColorsAmountProviderAlpha colors(levels, settings);
    GravitySpeedCoefProviderAlpha gravity(levels, settings);
    int setups = 0;
    auto sub = gravity.WasSetup.Subscribe([&] { ++setups; });
    EXPECT_EQ(colors.ColorsAmount(), 0) << "nothing before the first Prepare";

    colors.Prepare();
    gravity.Prepare();
    EXPECT_EQ(colors.ColorsAmount(), 3);
    EXPECT_EQ(gravity.GravitySpeedCoef(), 0.8f);
    // The signal comes from Prepare, once per call, and not from the subscription.
    EXPECT_EQ(setups, 1);

    levels->number = 7;
    EXPECT_EQ(colors.ColorsAmount(), 3) << "kept until prepared again";
    colors.Prepare();
    gravity.Prepare();
    EXPECT_EQ(colors.ColorsAmount(), 4);
    EXPECT_EQ(gravity.GravitySpeedCoef(), 1.5f);
}

// Without a region there is no colour count to take, and Prepare reports that with an exception
// instead of leaving the amount at 0.
TEST(AlphaProvidersTest, NoRegionsStopsThePreparation) {
    ColorsAmountProviderAlpha colors(std::make_shared<FakeLevels>(), std::make_shared<AlphaLevelBasedSettings>());
    EXPECT_THROW(colors.Prepare(), std::invalid_argument);
}

}  // namespace
}  // namespace Veltro::Granulo
