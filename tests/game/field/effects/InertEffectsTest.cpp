/*
 * Checks palette selection by level, and the coin, connection and cross views that animate on
 * their own once started. The palette tests use a small hand-made table, then load the shipped
 * settings and check that their stored orders agree with their sets. The view tests start an
 * animation, run a measured number of frames and compare positions, sizes and fading. Views that
 * remove themselves are followed through an ObjectRef, which can still be asked after the object
 * is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/field/effects/CellViewConnection.h"
#include "game/field/effects/FlyingCoin.h"
#include "game/field/effects/LevelPaletteSettings.h"
#include "game/field/model/Cell.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Veltro::Granulo {
namespace {

// Tests share this object with the settings and change `level` afterwards, so the level has to be
// read again on each query.
struct FixedLevel : IPaletteLevelSource {
    int level = 1;
    int GetTotalCurrentLevel() const override { return level; }
};

// Each switching set is a palette index and a number of levels: {0, 2}, {1, 1} spells out as 0, 0,
// 1, which is the tutorial order below. The orders are written out too, so lookups work without
// OnValidate. Palette 3 names "night", which has no gradient, for the failure case.
LevelPaletteData Palettes() {
    LevelPaletteData d;
    d.gradientBackColors = {{"dawn", {{1, 0, 0, 1}, {0, 0, 1, 1}}}, {"dusk", {{0, 1, 0, 1}, {0, 0, 0, 1}}}};
    d.levelColorPaletteIdsSettings = {{"dawn"}, {"dusk"}, {"dawn"}, {"night"}};
    d.tutorialsSwitchingSets = {{0, 2}, {1, 1}};
    d.mainSwitchingSets = {{2, 2}, {3, 1}};
    d.tutorialModesOrder = {0, 0, 1};
    d.mainModesOrder = {2, 2, 3};
    return d;
}

TEST(LevelPaletteSettingsTest, TutorialOrderFirstThenTheMainOrderOverAndOver) {
    const LevelPaletteSettings palettes(Palettes(), nullptr);
    const struct {
        int level, index;
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 2}, {10, 2}, {12, 3}};
    for (const auto& c : cases) EXPECT_EQ(palettes.GetPaletteIndexBy(c.level), c.index) << "level " << c.level;
    EXPECT_THROW(palettes.GetPaletteIndexBy(0), std::out_of_range);

    LevelPaletteData tutorialsOnly = Palettes();
    // With no main order there is nothing to repeat: level 3 still has its tutorial entry, but
    // level 4 must throw instead of taking a remainder by zero.
    tutorialsOnly.mainModesOrder.clear();
    const LevelPaletteSettings shortList(tutorialsOnly, nullptr);
    EXPECT_EQ(shortList.GetPaletteIndexBy(3), 1);
    EXPECT_THROW(shortList.GetPaletteIndexBy(4), std::out_of_range);
}

TEST(LevelPaletteSettingsTest, TheTotalLevelPicksThePaletteAndItsGradient) {
    auto level = std::make_shared<FixedLevel>();
    const LevelPaletteSettings palettes(Palettes(), level);
    // Level 3 is the third tutorial entry, palette 1, which names "dusk".
    level->level = 3;
    EXPECT_EQ(palettes.CurrentColorIds().gradientColorId, "dusk");
    EXPECT_EQ(palettes.GetGradientColors().colorBack1, (Engine::Color{0, 1, 0, 1}));
    level->level = 6;  // palette 3 names a gradient that is not there
    EXPECT_THROW(palettes.GetGradientColors(), std::out_of_range);
    EXPECT_EQ(palettes.PaletteIndexChoices(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(LevelPaletteSettingsTest, ValidationRebuildsBothOrdersAndTellsListeners) {
    LevelPaletteData data = Palettes();
    data.tutorialModesOrder.clear();
    // The stale 9 must vanish, which shows that the orders are rebuilt from the sets and not
    // extended. {1, 0} adds nothing and {3, 2} adds 3 twice.
    data.mainModesOrder = {9};
    data.mainSwitchingSets = {{1, 0}, {3, 2}};
    LevelPaletteSettings palettes(data, nullptr);
    int changes = 0;
    auto sub = palettes.ColorsWasChanged.Subscribe([&] { ++changes; });
    palettes.OnValidate();
    EXPECT_EQ(palettes.Data().tutorialModesOrder, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(palettes.Data().mainModesOrder, (std::vector<int>{3, 3})) << "a set of no levels adds nothing";
    // Both orders change, yet listeners hear of it once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LevelPaletteSettings::BuildOrder({{4, 3}}), (std::vector<int>{4, 4, 4})) << "three levels by default";
}

TEST(LevelPaletteSettingsTest, TheShippedPalettesMatchTheirSetsAndNameTheirGradients) {
    LevelPaletteSettings shipped(Engine::LoadSettings<LevelPaletteData>("Settings/Granulo"), nullptr);
    // This is a copy, taken before OnValidate rewrites the orders. With a reference the
    // comparisons below would hold for any data.
    const LevelPaletteData loaded = shipped.Data();
    ASSERT_FALSE(loaded.mainModesOrder.empty());
    shipped.OnValidate();
    EXPECT_EQ(shipped.Data().tutorialModesOrder, loaded.tutorialModesOrder) << "rebuild the orders from the sets";
    EXPECT_EQ(shipped.Data().mainModesOrder, loaded.mainModesOrder);
    for (const int index : loaded.mainModesOrder) {
        // The assertion stops the test before the index is used. A negative index becomes a huge
        // unsigned number in the cast and is caught here as well.
        ASSERT_LT(static_cast<std::size_t>(index), loaded.levelColorPaletteIdsSettings.size());
        const std::string& id = loaded.levelColorPaletteIdsSettings[static_cast<std::size_t>(index)].gradientColorId;
        EXPECT_TRUE(std::any_of(loaded.gradientBackColors.begin(), loaded.gradientBackColors.end(),
                                [&](const NamedGradientBackColors& g) { return g.id == id; }))
            << id;
    }
}

class InertViewsTest : public UiTest::UiFixture {
protected:
    // Tweens are shut down before the base fixture goes, while the objects they move still exist.
    ~InertViewsTest() override { Engine::TweenManager::Shutdown(); }
    void RunSeconds(double seconds) { app->RunFrames(static_cast<std::int64_t>(seconds * 120.0 + 0.5)); }
};

TEST_F(InertViewsTest, FlyingCoinPopsWaitsAndLandsOnTheTargetAtItsSize) {
    Engine::Ui::RectTransform& coin = MakeRect("Coin");
    coin.SetAnchors({0, 0}, {0, 0});
    coin.SetSizeDelta({100, 100});
    coin.SetAnchoredPosition({200, 300});
    Engine::Ui::RectTransform& wallet = MakeRect("Wallet");
    auto& flying = coin.gameObject().AddComponent<FlyingCoin>();
    flying.scaleTweenSettings.duration = 0.2f;
    // Squaring makes y differ from x at the same moment, so the test can tell the trajectory from
    // a straight line.
    flying.yTrajectory = [](float t) { return t * t; };  // flat at first, then steep
    flying.flyTime = 0.5f;
    // The schedule is 0.2 s of popping in, 0.3 s of waiting and 0.5 s of flight, 1 s in all. The
    // checks fall at about 0.46 s, 0.76 s and 1.06 s: waiting, half-way and landed.
    flying.PlayAnimation({800, 1500, 0}, 0.3f, &wallet, {50, 25});

    app->Step();
    EXPECT_LT(coin.localScale().x, 0.2f) << "pops in from nothing";
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(coin.localScale().x, 1.0f);
    EXPECT_NEAR(coin.position().x, 200, 1e-3f) << "waits where it is";
    EXPECT_NE(coin.parent(), static_cast<Engine::Transform*>(&wallet));
    RunSeconds(0.3);  // half-way through the flight
    EXPECT_EQ(coin.parent(), static_cast<Engine::Transform*>(&wallet)) << "flies under the given parent";
    // Half-way, x is 200 + 0.5 * 600 = 500, while y has covered only 0.5 squared, a quarter of its
    // 1200. The tolerances allow for the frames by which the sample misses the exact middle.
    EXPECT_NEAR(coin.position().x, 500, 15);
    EXPECT_NEAR(coin.position().y, 300 + 0.25f * 1200, 30) << "the y trajectory lags behind x";
    RunSeconds(0.3);
    EXPECT_NEAR(coin.position().x, 800, 1e-2f);
    EXPECT_NEAR(coin.position().y, 1500, 1e-2f);
    // The target size is reached by scaling: 50 / 100 and 25 / 100 on the two axes.
    EXPECT_NEAR(coin.localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(coin.localScale().y, 0.25f, 1e-4f);

    // The travel time depends on where the coin is now, so it is moved to the origin to make the
    // distance exactly 1242.
    coin.SetPosition({0, 0, 0});
    const float full = flying.CalculateTime({1242, 0, 0});
    EXPECT_NEAR(full, 1.0f / 0.5f, 1e-4f) << "one screen width away";
}

TEST_F(InertViewsTest, ConnectionLiesBetweenItsPointsThenFadesAway) {
    Engine::Ui::RectTransform& bar = MakeRect("Connection");
    bar.SetSizeDelta({10, 20});
    auto& group = bar.gameObject().AddComponent<Engine::Ui::CanvasGroup>();
    auto& image = bar.gameObject().AddComponent<Engine::Ui::Image>();
    auto& connection = bar.gameObject().AddComponent<CellViewConnection>();
    connection.canvasGroup = &group;
    connection.mainImage = &image;
    // The points are 300 apart on a vertical line, so the bar is centred at y = (100 + 400) / 2 =
    // 250. Their z of 5 is dropped.
    connection.SetBetweenPoints({100, 100, 5}, {100, 400, 5}, false, 0.5f);
    EXPECT_NEAR(bar.position().x, 100, 1e-3f);
    EXPECT_NEAR(bar.position().y, 250, 1e-3f);
    EXPECT_NEAR(bar.position().z, 0, 1e-3f);
    EXPECT_NEAR(bar.sizeDelta().x, 300 + 10, 1e-3f) << "the distance in canvas units plus the thickness";
    EXPECT_NEAR(bar.sizeDelta().y, 10, 1e-3f);
    // From (100, 400) to (100, 100) the direction is (0, -300), an angle of -90 degrees.
    EXPECT_NEAR(bar.localRotation(), -90, 1e-3f) << "pointing from the second point to the first";
    EXPECT_EQ(image.color(), connection.wrongColor);
    EXPECT_FLOAT_EQ(connection.delay, 0.4f);

    Engine::ObjectRef<Engine::GameObject> object(&bar.gameObject());
    // The delay is 0.4 s, so the samples at 0.3, 0.6 and 0.9 s fall before the fade, during it and
    // after the object has removed itself.
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f) << "waits its delay";
    RunSeconds(0.3);
    EXPECT_LT(group.alpha(), 1.0f);
    RunSeconds(0.3);
    EXPECT_FALSE(object) << "gone once faded";
}

TEST_F(InertViewsTest, CoincidingPointsKeepTheRotationAndACorrectPathIsGreen) {
    Engine::Ui::RectTransform& bar = MakeRect("Connection");
    bar.SetSizeDelta({10, 20});
    bar.SetLocalRotation(30);
    auto& image = bar.gameObject().AddComponent<Engine::Ui::Image>();
    auto& connection = bar.gameObject().AddComponent<CellViewConnection>();
    connection.mainImage = &image;
    // Two equal points give no direction to turn to, so the bar keeps the 30 degrees it had.
    connection.SetBetweenPoints({50, 50, 0}, {50, 50, 0}, true, 1.0f);
    EXPECT_FLOAT_EQ(bar.localRotation(), 30);
    EXPECT_EQ(image.color(), connection.correctColor);
    EXPECT_FLOAT_EQ(connection.delay, 1.2f);
}

TEST_F(InertViewsTest, CrossFadesAfterItsDelayAndGoes) {
    Engine::Ui::RectTransform& rt = MakeRect("Cross");
    // The object is inactive while its parts are added, so the view has its canvas group by the
    // time it becomes active. Nothing else starts the fade.
    rt.gameObject().SetActive(false);
    auto& group = rt.gameObject().AddComponent<Engine::Ui::CanvasGroup>();
    auto& cross = rt.gameObject().AddComponent<ConnectionCrossView>();
    cross.canvasGroup = &group;
    rt.gameObject().SetActive(true);
    Engine::ObjectRef<Engine::GameObject> object(&rt.gameObject());
    RunSeconds(0.25);
    EXPECT_LT(group.alpha(), 1.0f);
    RunSeconds(0.3);
    EXPECT_FALSE(object);
}

TEST_F(InertViewsTest, DrawerMakesOneConnectionPerNeighbouringPairUnderItsParent) {
    Engine::Ui::RectTransform& right = MakeRect("Right");
    Engine::Ui::RectTransform& wrong = MakeRect("Wrong");
    auto& drawer = MakeRect("Drawer").gameObject().AddComponent<CellViewConnectionDrawer>();
    drawer.connectionsParent = static_cast<Engine::Transform*>(&right);
    drawer.wrongConnectionsParent = static_cast<Engine::Transform*>(&wrong);
    // The prefab is a function that builds a connection under the parent it is given, so counting
    // each parent's children shows which one the drawer chose.
    drawer.cellViewConnectionPrefab = [](Engine::Transform& parent) -> CellViewConnection& {
        return Engine::Ui::CreateRect("Connection", &parent).gameObject().AddComponent<CellViewConnection>();
    };
    Cell a, b, c, d;
    // Four cells have three neighbouring pairs. The last argument picks the parent, and a path of
    // one cell has no pair, so it yields an empty result.
    EXPECT_EQ(drawer.BuildPath({&a, &b, &c, &d}, true).size(), 3u);
    EXPECT_EQ(right.gameObject().childCount(), 3u);
    EXPECT_EQ(drawer.BuildPath({&a, &b}, false).size(), 1u);
    EXPECT_EQ(wrong.gameObject().childCount(), 1u);
    EXPECT_TRUE(drawer.BuildPath({&a}, true).empty());
}

}  // namespace
}  // namespace Veltro::Granulo
