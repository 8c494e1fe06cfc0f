/*
 * Drives the shop's field updater directly on a bare field, with no view in between. Each test
 * selects a skin, hands the field to Prepare and then steps frames, looking at the leftover sand
 * time, the grains or the spawner's next block. The tests cover how frame time is split into
 * steps, how timers survive a new preview, and what happens on full, mismatched or stopped fields.
 */
#include <gtest/gtest.h>

#include "game/field/model/Field.h"
#include "tests/game/shop/views/PreviewTestSupport.h"

namespace Veltro::Granulo::PreviewTesting {
namespace {

class ShopFieldUpdaterTest : public PreviewFixture {
protected:
    explicit ShopFieldUpdaterTest(double frameSeconds = 0.1) : PreviewFixture(frameSeconds) {}
    // Built after the base constructor has run, which is needed because it reads the preview size
    // set there.
    std::shared_ptr<Field> preview = std::make_shared<Field>(previewParameters, *pool);
};

class LongFrames : public ShopFieldUpdaterTest {
protected:
    LongFrames() : ShopFieldUpdaterTest(0.25) {}
};

TEST_F(LongFrames, ALongFrameRunsSeveralSandStepsAndKeepsTheRest) {
    Select("warm");
    updater->Prepare(*preview);
    EXPECT_FLOAT_EQ(updater->currentSandTime, 0.0f) << "the first pass adds no time";
    // The frame adds 0.25 s, two steps use 0.2 s, and 0.05 s stays for the next frame, where 0.05
    // + 0.25 makes three whole steps.
    Frames(1);
    EXPECT_NEAR(updater->currentSandTime, 0.05f, 1e-5f) << "0.25 s: two steps of 0.1 s";
    Frames(1);
    EXPECT_NEAR(updater->currentSandTime, 0.0f, 1e-5f) << "0.30 s: three steps";
}

TEST_F(ShopFieldUpdaterTest, ATinySandIntervalTakesABoundedNumberOfStepsAFrame) {
    updateSettings->timeBetweenSandStepsInShop = 1e-7f;
    Select("warm");
    updater->Prepare(*preview);
    // Neighbouring floats near 1000 are about 0.00006 apart, so subtracting 0.0000001 leaves the
    // value unchanged, and a loop that waits for it to shrink would not end.
    updater->currentSandTime = 1000.0f;  // past where one interval still changes the float
    Frames(1);
    EXPECT_LT(updater->currentSandTime, 1e-6f);
}

TEST_F(ShopFieldUpdaterTest, TimersCarryOverToTheNextPreview) {
    Select("warm");
    updater->Prepare(*preview);
    Frames(3);
    // Less than one step of 0.1 s, so it can be told apart from a timer that was reset to zero.
    updater->currentSandTime = 0.07f;
    updater->Prepare(*preview);
    EXPECT_FLOAT_EQ(updater->currentSandTime, 0.07f);
    EXPECT_TRUE(updater->IsUpdatingField());
}

TEST_F(ShopFieldUpdaterTest, AFullFieldStopsTakingBlocksWhileItsSandSettles) {
    Select("warm");
    updater->Prepare(*preview);
    Frames(600);  // a minute of blocks every 0.1 s
    int grains = 0;
    for (const Cell* c : preview->Cells()) grains += c->IsGrain() ? 1 : 0;
    // More than half of the 2400 cells must hold sand.
    EXPECT_GT(grains, 40 * 60 / 2);
    EXPECT_EQ(preview->Block(), nullptr);
    EXPECT_TRUE(updater->IsUpdatingField());
}

TEST_F(ShopFieldUpdaterTest, BlocksTakeOnlyColoursThePreviewedSkinHas) {
    // The equipped skin has four sand colours, the previewed one two.
    Select("green");
    updater->Prepare(*preview);
    // Several respawns give a wrong colour a chance to appear; a count taken from the equipped
    // skin could yield ids 3 and 4.
    for (int i = 0; i < 12; ++i) {
        spawner->Respawn();
        const int colour = spawner->NextBlock()->colorId;
        EXPECT_GE(colour, 1);
        EXPECT_LE(colour, 2);
    }
}

TEST_F(ShopFieldUpdaterTest, SpawnerWiderThanThePreviewNeverDropsOutsideIt) {
    // Only the spawner's copy changes; the field was already built 40 cells wide, so positions
    // from 40 to 79 would fall outside it.
    spawnerSettings->fieldParameters.widthX = 80;  // the play field's width
    Select("warm");
    updater->Prepare(*preview);
    Frames(100);
    for (const Cell* c : preview->Cells()) {
        if (c->IsGrain()) {
            EXPECT_TRUE(preview->IsInBounds(c->index.x, c->index.y));
        }
    }
    EXPECT_TRUE(updater->IsUpdatingField());
}

TEST_F(ShopFieldUpdaterTest, StoppedUpdaterLeavesTheFieldAlone) {
    Select("warm");
    updater->Prepare(*preview);
    updater->StopUpdateField();
    // Colour ids are recorded in cell order, so sand that merely moved would make the two lists
    // differ as well.
    std::vector<int> before;
    for (const Cell* c : preview->Cells()) before.push_back(c->colorId);
    Frames(20);
    std::vector<int> after;
    for (const Cell* c : preview->Cells()) after.push_back(c->colorId);
    EXPECT_EQ(before, after);
    updater->StopUpdateField();  // twice is harmless
}

}  // namespace
}  // namespace Veltro::Granulo::PreviewTesting
