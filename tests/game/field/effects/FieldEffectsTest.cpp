/*
 * Runs the countdown, the landing bounce and the block trails in a UI world and checks them frame
 * by frame. The fixture owns the field provider and updater that the bounce and trails watch; a
 * test builds a level, calls OnLevelStarted on the effects, spawns a block and drops it. Block
 * steps are called by hand and take no time, while tweens and particles advance only when frames
 * are run. The last test also draws the trails off screen and counts bright pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/field/effects/BlockLandAnimation.h"
#include "game/field/effects/BlockParticles.h"
#include "game/field/effects/CountDownView.h"
#include "game/field/model/CellPool.h"
#include "game/field/update/FieldUpdater.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/UiRenderer.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace Veltro::Granulo {
namespace {

class EffectsTest : public UiTest::UiFixture {
protected:
    EffectsTest() : UiFixture(540, 1344) {
        outside.MakeSharedEmpty();
        // Negative values move the field down. The tests scale them by screen height / 2688, so at
        // a height of 1344 the weak bounce is 10 units deep and the strong one 30.
        settings.tweenDownSettings.value = -20;
        settings.tweenDownStrongSettings.value = -60;
    }
    // This body runs before the base fixture is torn down, so the tweens are shut down while the
    // world still exists, and none carry over into the next test.
    ~EffectsTest() override {
        provider->Field.reset();
        Engine::TweenManager::Shutdown();
    }

    // A new level: a 16 x 24 field with a block falling at the top.
    void NewLevel() {
        FieldParameters p;
        p.widthX = 16;
        p.heightY = 24;
        p.blockSize = 2;
        p.loseYHeightIndex = 0;
        provider->Field = std::make_shared<Field>(p, pool);
    }
    // The block gets its index, side offsets and particle cells before SetNewBlock, so the field
    // and its listeners receive it complete. `colorId` is also the index into the colouring sets
    // that the trail tests compare with.
    std::shared_ptr<Block> Spawn(int colorId = 1) {
        auto block = std::make_shared<Block>(BlockFormType::T, 2, colorId, pool, outside);
        block->Index = {6, 2};
        block->CalculateSideOffsets();
        block->CalculateTopMiddleCells();
        provider->Field->SetNewBlock(block);
        return block;
    }
    // Steps until BlockStep reports a landing or no block is left; with no block at the start it
    // does nothing. No frames run in between, so the fall takes no tween time.
    void DropToLanding() {
        Field& f = *provider->Field;
        while (f.Block() && !f.BlockStep()) {
        }
    }
    float Y(Engine::Transform& t) const { return t.position().y; }
    // Converts to frames at 120 per second, rounded to the nearest: 0.25 s is 30 frames and 0.06 s
    // is 7.
    void Seconds(float s) { app->RunFrames(static_cast<int>(s * 120.0f + 0.5f)); }

    // Members are built in this order and destroyed in reverse. The pool comes first so that it
    // outlives the provider's field, and the updater comes after the provider and settings it is
    // given.
    CellPool pool{4096};
    Cell outside;
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<FieldUpdateSettings> updateSettings = std::make_shared<FieldUpdateSettings>();
    FieldUpdater updater{provider, updateSettings, app->GetWorld().Routines(), std::make_shared<PauseController>(),
                         std::make_shared<FixedGravitySpeedCoefProvider>()};
    BlockLandAnimationSettings settings;
};

TEST_F(EffectsTest, CountDownTakesOneSecondAndRestartsFromHidden) {
    Engine::Ui::RectTransform& graphic = MakeRect("Graphic");
    auto& view = MakeRect("CountDown").gameObject().AddComponent<CountDownView>(&graphic);
    EXPECT_EQ(graphic.localScale().x, 0.0f);
    Engine::Task<void> task = view.CountDown();
    Seconds(0.25f);
    EXPECT_GT(graphic.localScale().x, 0.5f);
    Seconds(0.7f);
    EXPECT_FALSE(task.IsCompleted());
    // The three waits add up to 30 + 84 + 7 = 121 frames, just past the 120 of the full second;
    // after the first two, at 114, the task must still be running.
    Seconds(0.06f);
    EXPECT_TRUE(task.IsCompleted()) << "0.1 + 0.3 + 0.3 + 0.3 s";
    EXPECT_EQ(graphic.localScale().x, 0.0f);

    Engine::Task<void> first = view.CountDown();
    Seconds(0.3f);
    // A second call does not queue behind the first: it finishes the first task at once, so its
    // awaiter is not left hanging, and then runs its own full second.
    Engine::Task<void> second = view.CountDown();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(graphic.localScale().x, 0.0f) << "the running one jumped to its end";
    Seconds(1.01f);
    EXPECT_TRUE(second.IsCompleted());
}

TEST_F(EffectsTest, SwipeLandingBouncesStrongWhateverClearedTheFlagFirst) {
    NewLevel();
    Engine::Ui::RectTransform& rect = MakeRect("Field");
    auto& bounce = rect.gameObject().AddComponent<BlockLandAnimation>(provider, updater, settings);
    bounce.OnLevelStarted();
    const float rest = Y(rect);
    // A listener ahead of the bounce clears the flag as the block lands (as a new block would).
    auto clear = provider->Field->BlockLanded.Subscribe([this](Block&) { updater.IsBlockSwipe = false; });
    // Ending and restarting the level renews the bounce's subscription behind `clear`. When the
    // bounce hears the landing the flag is already false, so reading it only then would give the
    // weak bounce.
    bounce.OnLevelEnding();
    bounce.OnLevelStarted();
    Spawn();
    updater.IsBlockSwipe = true;
    DropToLanding();
    EXPECT_TRUE(bounce.LandedDuringSwipe());
    // Waiting exactly the length of the downward tween samples the field at its lowest point,
    // before it turns back.
    Seconds(settings.tweenDownStrongSettings.duration);
    const float scale = static_cast<float>(Engine::Screen::height()) / 2688.0f;
    EXPECT_NEAR(Y(rect), rest - 60 * scale, 0.01f);
    Seconds(settings.tweenUpStrongSettings.duration + 0.02f);
    EXPECT_NEAR(Y(rect), rest, 0.01f);

    Spawn();
    DropToLanding();
    EXPECT_FALSE(bounce.LandedDuringSwipe()) << "a plain landing after a swipe is weak";
    Seconds(settings.tweenDownSettings.duration);
    EXPECT_NEAR(Y(rect), rest - 20 * scale, 0.01f);
}

// A landing during a bounce starts the bounce over from where the field is, and the
// bounces after the first make nothing new.
TEST_F(EffectsTest, LandingDuringABounceStartsOverFromThereWithoutAllocating) {
    NewLevel();
    Engine::Ui::RectTransform& rect = MakeRect("Field");
    auto& bounce = rect.gameObject().AddComponent<BlockLandAnimation>(provider, updater, settings);
    bounce.OnLevelStarted();
    const float rest = Y(rect);
    // The 20 matches the weak setting of -20 from the fixture, since the swipe flag is not set in
    // this test.
    const float depth = 20.0f * static_cast<float>(Engine::Screen::height()) / 2688.0f;
    const float down = settings.tweenDownSettings.duration, up = settings.tweenUpSettings.duration;
    // Each pass runs only half of the downward tween, so the second and third landings interrupt a
    // bounce still on its way down.
    for (int landing = 0; landing < 3; ++landing) {
        SCOPED_TRACE(landing);
        Spawn();
        ::Granulo::Testing::AllocationScope scope;
        DropToLanding();
        Seconds(down * 0.5f);
        const float halfWay = Y(rect);
        // Only the bounds are checked, as later passes start from a lower point than the first.
        // The upper bound shows that the field did not jump back to rest, the lower one that
        // depths do not add up.
        EXPECT_LT(halfWay, rest - 0.1f);
        EXPECT_GT(halfWay, rest - depth);
        // The first landing may allocate what later ones reuse. The block is spawned before the
        // counting scope opens, so its own memory is not counted.
        if (landing > 0) {
            EXPECT_EQ(scope.ThisThread(), 0u);
        }
    }
    // The last landing came half-way down: it goes on down to the full depth, then back.
    Seconds(down * 0.5f);
    EXPECT_NEAR(Y(rect), rest - depth, 0.01f);
    Seconds(up + 0.02f);
    EXPECT_NEAR(Y(rect), rest, 0.01f);
}

TEST_F(EffectsTest, BounceAndTrailsFollowEveryLevelsField) {
    DefaultSandColoringProvider skins("Settings/Granulo");
    Engine::Ui::RectTransform& rect = MakeRect("Field");
    rect.SetSizeDelta({320, 480});
    FixedFieldTextureRect pictureRect({{320, 480}, {Y(rect), Y(rect)}, 1.0f});
    auto& bounce = rect.gameObject().AddComponent<BlockLandAnimation>(provider, updater, settings);
    auto& trails = MakeRect("Trails").gameObject().AddComponent<BlockParticles>(provider, updater, pictureRect, skins);
    const float rest = Y(rect);
    // The second pass has a new field object, so it succeeds only if both effects drop the old
    // field and attach to the new one.
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        NewLevel();
        bounce.OnLevelStarted();
        trails.OnLevelStarted();
        const int color = level + 1;
        auto block = Spawn(color);
        app->Step();
        int active = 0, cells = 0;
        for (BlockParticle* p : trails.CurrentDefaultParticles()) active += p->gameObject().activeSelf() ? 1 : 0;
        // Entries of CellsForParticles can be null, so the real cells are counted rather than
        // taking the container's size.
        for (Cell* c : block->CellsForParticles) cells += c ? 1 : 0;
        EXPECT_GT(cells, 0);
        EXPECT_EQ(active, cells) << "one trail per particle cell";
        const Engine::Color expected = skins.CurrentColoringSet().sets[static_cast<std::size_t>(color)].particleColor;
        const Engine::Color got = trails.CurrentDefaultParticles()[0]->coloredParticle().system().settings().startColor.min;
        EXPECT_EQ(got.r, expected.r);
        // The flag stays set through the landing, which also makes this bounce the strong one.
        updater.IsBlockSwipe = true;
        app->Step();
        EXPECT_TRUE(trails.IsSwipingState());
        DropToLanding();
        Seconds(0.1f);
        EXPECT_LT(Y(rect), rest - 1.0f) << "bounced";
        updater.IsBlockSwipe = false;
        // Gives the bounce time to finish. `rest` is measured once before the loop, so the next
        // level must start with the field back there.
        Seconds(1.0f);
        // The effects are told of the ending while the field still exists, so they can detach from
        // it before it is released.
        bounce.OnLevelEnding();
        trails.OnLevelEnding();
        provider->Field.reset();  // the level's field goes; nothing may call into it
    }
}

TEST_F(EffectsTest, TrailsOverALandingScreenshot) {
    DefaultSandColoringProvider skins("Settings/Granulo");
    Engine::Ui::RectTransform& back = MakeRect("Back");
    back.Stretch();
    back.gameObject().AddComponent<Engine::Ui::Image>().SetColor({0.08f, 0.07f, 0.14f, 1});
    Engine::Ui::RectTransform& rect = MakeRect("Field");
    rect.SetSizeDelta({960, 1440});
    rect.gameObject().AddComponent<Engine::Ui::Image>().SetColor({0.16f, 0.15f, 0.26f, 1});
    FieldTextureRectProvider pictureRect(rect);
    auto& trails = MakeRect("Trails").gameObject().AddComponent<BlockParticles>(provider, updater, pictureRect, skins);
    trails.GetComponent<BlockParticles>();
    NewLevel();
    trails.OnLevelStarted();
    Spawn(2);
    updater.IsBlockSwipe = true;
    // Four frames after each step let the trails emit along the path. The remaining drop happens
    // between frames, and the three frames after it show the trails over the landed block.
    for (int i = 0; i < 14; ++i) {
        provider->Field->BlockStep();
        app->RunFrames(4);
    }
    DropToLanding();
    app->RunFrames(3);

    // The renderer has the same 540 x 1344 size as the fixture's screen, so the layout maps onto
    // the picture without scaling.
    auto renderer = Engine::RenderBackend::CreateHeadlessRenderer(540, 1344);
    Engine::FontLibrary fonts(*renderer);
    Engine::SpriteRegistry sprites;
    Engine::Ui::UiRenderer ui(*renderer, fonts, sprites);
    renderer->BeginFrame(Engine::Color::black());
    ui.Draw();
    const Engine::Image shot = renderer->ReadPixels();
    const auto dir = std::filesystem::temp_directory_path() / "granulo_effects";
    std::filesystem::create_directories(dir);
    // The picture is saved for viewing by eye; the check below works on the pixels in memory.
    shot.SavePng((dir / "trails_over_landing.png").string());
    // Trail pixels stand out from both backdrops around the landed block.
    const Engine::Color expected = skins.CurrentColoringSet().sets[2].particleColor;
    int lit = 0;
    for (const Engine::Color32& px : shot.pixels) {
        // The brighter backdrop, 0.16, 0.15, 0.26, is about 41, 38, 66 in bytes and the darker one
        // about 20, 18, 36. Both stay well below these limits, so a pixel above one of them was
        // drawn by something else.
        if (px.r > 80 || px.g > 80 || px.b > 120) ++lit;
    }
    EXPECT_GT(lit, 200) << "colour " << expected.r << "," << expected.g << "," << expected.b;
}

}  // namespace
}  // namespace Veltro::Granulo
