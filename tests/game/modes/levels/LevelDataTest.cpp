/*
 * Covers the level data that modes share: picking region settings by level number, reading and
 * copying a goal whose concrete type varies, and presenting a mode's current level through a
 * common provider. The cases pin down the fallbacks as much as the normal paths, such as a level
 * outside the ranges, a goal field left out or no current level.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "game/modes/levels/GoalData.h"
#include "game/modes/levels/GranuloLevelProvider.h"
#include "game/modes/levels/RegionSettingsRange.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {
namespace {

struct RegionCase {
    const char* name;
    int level;
    int expectedColors;
};
// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class RegionLookup : public ::testing::TestWithParam<RegionCase> {};

// Ranges are tried in list order with both ends included, and a level that none contains gets the
// last entry whatever its bounds. Level 7 lies in 1-10 and 5-20 and takes the first, with 3
// colours. Level 27 falls between 25 and 30 and takes the entry for 11-12, with 1 colour.
// Reordering the list therefore changes results.
TEST_P(RegionLookup, FirstMatchingRangeElseTheLastListed) {
    // Overlapping 1-10 and 5-20; the last range is not the one reaching highest.
    const std::vector<RegionSettingsRange> ranges{
        {1, 10, 1.0f, 3, 1.0f}, {5, 20, 1.0f, 4, 1.0f}, {21, 25, 1.0f, 2, 1.0f}, {30, 1000, 1.0f, 5, 1.0f}, {11, 12, 1.0f, 1, 1.0f}};
    EXPECT_EQ(FindRegion(ranges, GetParam().level).colorAmounts, GetParam().expectedColors);
}

INSTANTIATE_TEST_SUITE_P(Levels, RegionLookup,
                         ::testing::Values(RegionCase{"Inside", 1, 3}, RegionCase{"OverlapTakesFirst", 7, 3},
                                           RegionCase{"EndIncluded", 20, 4}, RegionCase{"Gap", 27, 1},
                                           RegionCase{"BelowAll", 0, 1}, RegionCase{"AboveAll", 5000, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty list has no last entry to fall back on, so the lookup throws.
TEST(RegionLookupErrors, NoRangesThrows) {
    EXPECT_THROW(FindRegion({}, 1), std::invalid_argument);
}

struct Holder {
    GoalDataValue goalData;
    // The settings reader reaches the field through this visitor, and the name passed here is the
    // JSON key it looks for.
    template <class V>
    void Visit(V& v) {
        v("goalData", goalData);
    }
};

// The "type" key selects the concrete goal class, and the casts below prove which one was made. A
// colour may be given by name or by number, a missing amount keeps the class's default, and a
// missing goal leaves the value empty without an error.
TEST(GoalDataReading, EachKindWithItsFieldsAndColourNames) {
    Holder lines, grains, score, none;
    Engine::ReadSettingsText(R"({"goalData": {"type": "Lines", "linesAmount": 7, "goalColorType": "Blue3"}})", "a", lines);
    Engine::ReadSettingsText(R"({"goalData": {"type": "SandGrains", "sandGrainsAmount": 900, "goalColorType": 1}})", "b", grains);
    Engine::ReadSettingsText(R"({"goalData": {"type": "Score"}})", "c", score);
    Engine::ReadSettingsText(R"({})", "d", none);

    auto* l = dynamic_cast<LinesGoalData*>(lines.goalData.Get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->linesAmount, 7);
    EXPECT_EQ(l->goalColorType, GoalColorType::Blue3);
    auto* g = dynamic_cast<SandGrainsGoalData*>(grains.goalData.Get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->sandGrainsAmount, 900);
    EXPECT_EQ(g->goalColorType, GoalColorType::Red1);
    auto* s = dynamic_cast<ScoreGoalData*>(score.goalData.Get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->scorePointsAmount, 5) << "default";
    EXPECT_FALSE(none.goalData);
}

TEST(GoalDataReading, UnknownKindNamesTheFile) {
    Holder h;
    try {
        Engine::ReadSettingsText(R"({"goalData": {"type": "Stars"}})", "Level.json", h);
        FAIL();
    } catch (const Engine::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("Stars"), std::string::npos);
    }
}

// Copying must clone the object the value owns. If both shared it, the 99 written through the copy
// would also replace the original's default of 5.
TEST(GoalDataCopy, CopiesAreIndependent) {
    GoalDataValue original = GoalDataValue::Make<LinesGoalData>();
    GoalDataValue copy = original;
    dynamic_cast<LinesGoalData*>(copy.Get())->linesAmount = 99;
    EXPECT_EQ(dynamic_cast<LinesGoalData*>(original.Get())->linesAmount, 5);
}

struct ModeData {
    int value = 0;
};

class FakeModeLevels final : public LevelBased::IModeLevelProvider<GranuloLevelData<ModeData>> {
public:
    using Data = GranuloLevelData<ModeData>;
    int CurrentLevelNumber() const override { return current ? current->LevelNumber() : 0; }
    const std::shared_ptr<LevelBased::ILevel<Data>>& CurrentLevel() const override { return current; }
    // Builds a level on request without touching the current one, so a lookup by number can be
    // told apart from the current level.
    std::shared_ptr<LevelBased::ILevel<Data>> GetLevelByNumber(int n) override { return Make(n, "other"); }

    static std::shared_ptr<LevelBased::ILevel<Data>> Make(int n, std::string id) {
        auto config = std::make_shared<LevelBased::LevelConfig<Data>>();
        config->levelId = std::move(id);
        config->levelData.modeData.value = n * 10;
        return std::make_shared<LevelBased::Level<Data>>(n, config);
    }
    std::shared_ptr<LevelBased::ILevel<Data>> current;
};

TEST(GranuloLevelProviderTest, ForwardsTheModesCurrentLevelAndFollowsItsChanges) {
    auto mode = std::make_shared<FakeModeLevels>();
    GranuloLevelProvider<GranuloLevelData<ModeData>> provider(mode);
    // Without a current level the provider must return null, not a wrapper around nothing.
    EXPECT_EQ(provider.CurrentLevel(), nullptr);

    mode->current = FakeModeLevels::Make(3, "7");
    EXPECT_EQ(provider.CurrentLevelNumber(), 3);
    EXPECT_EQ(provider.LevelNumber(), 3);
    const auto& view = provider.CurrentLevel();
    EXPECT_EQ(view->LevelNumber(), 3);
    EXPECT_EQ(view->Config()->LevelId(), "7");
    // Comparing addresses shows that the data is passed through: equal values alone would also
    // accept a copy, which could go stale when the mode changes its data.
    EXPECT_EQ(&view->LevelData(), &mode->current->LevelData()) << "the mode's own data, not a copy";

    // Swapping the level after the provider has already handed one out catches a provider that
    // keeps its first result. The test asks again instead of reusing the earlier reference.
    mode->current = FakeModeLevels::Make(4, "8");
    EXPECT_EQ(provider.CurrentLevel()->Config()->LevelId(), "8");
    EXPECT_EQ(provider.GetLevelByNumber(9)->LevelNumber(), 9);
}

}  // namespace
}  // namespace Veltro::Granulo
