/*
 * Checks the painter that turns field cells into pixels, mostly by comparing single pixels of the
 * buffer after a frame. A test places grains or a block, which marks cells as changed, then runs a
 * frame, which repaints the marked cells and reports whether anything was painted. Colours are
 * tested directly on CalculateColor, which also advances a cell's animation values. Larger tests
 * compare whole buffers, between stripe counts and between partial and full repaints, so both
 * sides must be fed exactly the same moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/game/field/view/PaintFixture.h"
#include "platform/jobs/Jobs.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace PaintTesting;

constexpr Color32 Clear{0, 0, 0, 0};

TEST(FieldPainterTest, CellPixelsFollowTheFieldsPixelIndices) {
    PaintedField f(80, 140, 4);
    // A cell is 8 by 8 pixels, and k counts them row by row from the cell's top left. The buffer
    // starts with the bottom pixel row, so the last cell's pixel 63 lies in that row, at 79 * 8 +
    // 7 = 639, its right end.
    const int w = f.field->viewWidthX();
    // Cell (0, 0) is the top-left: its top pixel row is the last buffer row.
    EXPECT_EQ(f.field->PixelIndex(f.At(0, 0), 0), w * (f.field->viewHeightY() - 1));
    EXPECT_EQ(f.field->PixelIndex(f.At(79, 139), 63), 79 * 8 + 7);
    // With round sand the corner pixels could take a neighbour's colour, and the check of all 64
    // pixels would fail.
    f.coloring.needRoundSand = false;
    f.Grain(0, 0);
    f.Grain(79, 139, 2);
    f.Frame();
    for (const auto& [x, y, color] : {std::tuple{0, 0, Color32{200, 40, 40, 255}}, std::tuple{79, 139, Color32{40, 200, 40, 255}}}) {
        for (int k = 0; k < 64; ++k) {
            EXPECT_EQ(f.pixels[static_cast<std::size_t>(f.field->PixelIndex(f.At(x, y), k))], color) << x << "," << y << " k " << k;
        }
    }
}

TEST(FieldPainterTest, OutlineNextToSandAndTransparencyFarFromIt) {
    PaintedField f(8, 8, 4);
    f.Grain(3, 3);
    f.Frame();
    for (int k = 0; k < 64; ++k) EXPECT_EQ(f.CellPixel(4, 4, k), f.coloring.sandOutlineColor) << k;  // diagonal
    for (int k = 0; k < 64; ++k) EXPECT_EQ(f.CellPixel(6, 6, k), Clear) << k;
    // Pixel 27 is row 3, column 3 of the cell, away from the corner triangles, so it shows the
    // cell's own colour whatever the neighbours are.
    EXPECT_EQ(f.CellPixel(3, 3, 27), (Color32{200, 40, 40, 255}));
}

TEST(FieldPainterTest, WithoutRoundSandEveryCellIsAFullSquare) {
    PaintedField f(8, 8, 2);
    f.coloring.needRoundSand = false;
    f.Grain(3, 3);
    f.Frame();
    for (int k = 0; k < 64; ++k) EXPECT_EQ(f.CellPixel(3, 3, k), (Color32{200, 40, 40, 255})) << k;
}

// Corner triangles of the middle cell of a 3 x 3 pattern. Letters: '.' empty,
// 'R' red, 'r' red in another shade, 'G' green.
struct CornerCase {
    const char* name;
    const char* rows[3];
    const char* expected;  // top-left, top-right, bottom-left, bottom-right: b body, u up, l left, r right
};

TEST(FieldPainterTest, CornerRule) {
    // In "uulr" both top corners take the colour of the cell above, the bottom left that of the
    // left cell and the bottom right that of the right cell. The last three patterns have an empty
    // middle, where a corner marked b shows the empty cell's own colour.
    const CornerCase cases[] = {
        {"lone grain bevels every corner", {"...", ".R.", "..."}, "uulr"},
        {"same grain to the left", {"...", "RR.", "..."}, "bubr"},
        {"resting on the same grains", {"...", ".R.", "RRR"}, "uubb"},
        {"other shade of the same colour left", {"...", "rR.", "..."}, "bubr"},
        {"other colour left", {"...", "GR.", "..."}, "uubr"},
        {"empty cell in a floor corner fills", {"...", "R..", "RR."}, "bblb"},
        {"empty cell under an overhang fills", {"RR.", "R..", "..."}, "ubbb"},
        {"empty cell with only up-left and left", {"R..", "R..", "..."}, "bbbb"},
    };
    for (const CornerCase& c : cases) {
        PaintedField f(5, 5, 5);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                const char ch = c.rows[y][x];
                // The pattern is shifted by one cell, so its middle is (2, 2) and a ring of empty
                // cells surrounds it in the 5 by 5 field.
                if (ch == 'R') f.Grain(x + 1, y + 1, 1, 0);
                if (ch == 'r') f.Grain(x + 1, y + 1, 1, 1);
                if (ch == 'G') f.Grain(x + 1, y + 1, 2, 0);
            }
        }
        // The middle may be an empty cell, for which no grain is placed, so it is marked here to
        // be sure it gets painted.
        f.At(2, 2).MarkNeighborsAndSelf();
        f.Frame();
        const Cell& m = f.At(2, 2);
        // Reads the colours the cells hold after the frame. The test thus checks whose colour
        // fills a corner, without fixing what that colour is.
        const auto colorOf = [&](char who) {
            switch (who) {
                case 'u': return m.upNeighbour->color;
                case 'l': return m.leftNeighbour->color;
                case 'r': return m.rightNeighbour->color;
                default: return m.color;
            }
        };
        // Each triangle is three pixels with k = row * 8 + column: 0, 1 and 8 are the corner
        // itself, the pixel to its right and the one below.
        const int corners[4][3] = {{0, 1, 8}, {6, 7, 15}, {48, 56, 57}, {55, 62, 63}};
        for (int i = 0; i < 4; ++i) {
            for (int k : corners[i]) EXPECT_EQ(f.CellPixel(2, 2, k), colorOf(c.expected[i])) << c.name << " corner " << i;
        }
        EXPECT_EQ(f.CellPixel(2, 2, 27), m.color) << c.name;
    }
}

TEST(FieldPainterTest, SetupRejectsAWidthTheStripesDoNotDivide) {
    // 81 leaves a remainder over 4, and 80 over 3. Zero stripes must be refused before any
    // division by it.
    const std::pair<int, int> bad[] = {{81, 4}, {80, 3}, {80, 0}};
    for (auto [width, threads] : bad) {
        CellPool pool(width * 10);
        FieldParameters p;
        p.widthX = width;
        p.heightY = 10;
        Field field(p, pool);
        std::vector<Color32> pixels(static_cast<std::size_t>(field.viewWidthX() * field.viewHeightY()));
        FieldCellViewTriangulator painter(TestAnimation());
        const CellColoringSet set = TestColoringSet();
        painter.SetCellColoringSet(set);
        try {
            painter.Setup(field, pixels, threads);
            ADD_FAILURE() << width << " / " << threads;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Wrong ThreadsAmount");
        }
    }
}

TEST(FieldPainterTest, LandAnimationFadesFromWhiteToTheOwnColour) {
    PaintedField f(8, 8, 1);
    // own (200, 40, 40); the list's alphas 0, 51, 102, 255 over k = floor((1 - v) * 3)
    const struct {
        float v;
        Color32 expected;
    } cases[] = {
        {1.0f, {255, 255, 255, 255}},
        {0.6f, {244, 212, 212, 255}},  // k 1, t 0.2
        {0.1f, {200, 40, 40, 255}},    // k 2 would be 0.4; k = floor(2.7) = 2
    };
    for (const auto& c : cases) {
        Cell& cell = f.Grain(2, 2);
        cell.landAnimationValue = c.v;
        // An alpha of 51 is t = 0.2, so red goes from 255 to 255 - 55 * 0.2 = 244. The row for 0.1
        // does not use its table colour: t = 0.4 is worked out here and gives (233, 169, 169).
        const float t = c.v == 0.1f ? 0.4f : -1.0f;
        Color32 expected = c.expected;
        if (t > 0) expected = {static_cast<std::uint8_t>(255 + (200 - 255) * t), static_cast<std::uint8_t>(255 + (40 - 255) * t),
                               static_cast<std::uint8_t>(255 + (40 - 255) * t), 255};
        EXPECT_EQ(f.painter.CalculateColor(cell, true, 0.1f), expected) << c.v;
        // A frame time of 0.1 takes 0.2 off the value. From 0.1 it goes to -0.1: the value is not
        // held at zero, so an ended animation may be negative.
        EXPECT_FLOAT_EQ(cell.landAnimationValue, c.v - 0.2f);
    }
}

TEST(FieldPainterTest, ClearingColoursSweepFromTheLeft) {
    PaintedField f(11, 4, 1);
    const Color32 own{200, 40, 40, 255}, lit{250, 250, 200, 255};
    // The three values belong to stages that follow one another: a stage is reached only when the
    // values before it are zero. The zero offset makes the sweep depend on the column alone.
    const auto completed = [&](int x, float coloring, float before, float disappearing) -> Cell& {
        Cell& c = f.Grain(x, 1);
        c.isCompleted = true;
        c.disappearingAnimationOffset = 0.0f;
        c.lineColoringAnimationValue = coloring;
        c.lineBeforeDisappearingAnimationValue = before;
        c.lineDisappearingAnimationValue = disappearing;
        return c;
    };
    // On eleven columns the colouring rows fit one rule: a cell is lit once 1 - value is greater
    // than x / 10. Column 5 at 0.5 compares 0.5 with 0.5 and stays unlit, while at 0.3 it compares
    // 0.7 with 0.5 and is lit.
    const struct {
        const char* name;
        int x;
        float coloring, before, disappearing;
        Color32 expected;
    } cases[] = {
        {"start: nothing passed yet", 0, 1.0f, 1, 1, own},
        {"left edge passed first", 0, 0.5f, 1, 1, lit},
        {"middle column not yet (x / (w - 1) in floats)", 5, 0.5f, 1, 1, own},
        {"middle column passed later", 5, 0.3f, 1, 1, lit},
        {"right edge passes last", 10, 0.1f, 1, 1, own},
        {"flash list from its start", 3, 0, 1.0f, 1, {1, 1, 1, 255}},
        {"flash list in the middle", 3, 0, 0.5f, 1, {3, 3, 3, 255}},
        {"disappearing: clear entry shows own colour", 10, 0, 0, 1.0f, own},
        {"disappearing: later entry", 10, 0, 0, 0.4f, {9, 9, 9, 255}},
        {"disappearing: passed cells are gone", 0, 0, 0, 0.4f, Clear},
        {"all done", 0, 0, 0, 0, Clear},
    };
    for (const auto& c : cases) {
        Cell& cell = completed(c.x, c.coloring, c.before, c.disappearing);
        EXPECT_EQ(f.painter.CalculateColor(cell, true, 0.1f), c.expected) << c.name;
    }
    Cell& cell = completed(0, 0.5f, 1, 1);
    f.painter.CalculateColor(cell, true, 0.1f);
    // Only the running stage advances. The next value must stay at 1 until the colouring is over,
    // or the flash would start partway through its list.
    EXPECT_FLOAT_EQ(cell.lineColoringAnimationValue, 0.3f);
    EXPECT_FLOAT_EQ(cell.lineBeforeDisappearingAnimationValue, 1.0f);
}

TEST(FieldPainterTest, AnimatingCellsStayDirtyAndAdvanceEachFrame) {
    PaintedField f(8, 8, 4);
    Cell& c = f.Grain(2, 2);
    c.landAnimationValue = 1.0f;
    // Each frame of 0.125 takes off 0.25, so four frames bring the value from 1 to 0. The fourth
    // still paints the tint for 0.25, which is why a fifth frame has to paint before the cell can
    // rest.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.Frame(0.125f)) << i;
    EXPECT_LE(c.landAnimationValue, 0.0f);
    EXPECT_NE(f.CellPixel(2, 2, 27), (Color32{200, 40, 40, 255}));
    EXPECT_TRUE(f.Frame(0.125f));  // the last mark paints the own colour
    EXPECT_EQ(f.CellPixel(2, 2, 27), (Color32{200, 40, 40, 255}));
    EXPECT_FALSE(f.Frame(0.125f));
}

TEST(FieldPainterTest, AnIdleFrameWritesNothing) {
    PaintedField f(16, 16, 4);
    f.Grain(3, 3);
    f.Grain(10, 12, 2);
    EXPECT_TRUE(f.Frame(0.016f));
    // The buffer is filled with a colour the painter does not use, so a single written pixel would
    // show, even one rewritten with its former colour.
    std::fill(f.pixels.begin(), f.pixels.end(), Color32(1, 2, 3, 4));
    EXPECT_FALSE(f.Frame(0.016f));
    EXPECT_TRUE(std::all_of(f.pixels.begin(), f.pixels.end(), [](Color32 p) { return p == Color32(1, 2, 3, 4); }));
}

// A busy field: grains of every colour and shade, a clearing band, landing grains and a block.
void Populate(PaintedField& f, std::shared_ptr<Block>& block) {
    // The fixed seed gives the same field on each call, which the comparison between stripe counts
    // depends on. Adding or moving a call to rng changes all that follows it.
    std::mt19937 rng(42);
    for (int y = 60; y < 140; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (rng() % 5 == 0) continue;
            Cell& c = f.Grain(x, y, static_cast<int>(rng() % 2) + 1, static_cast<int>(rng() % 2));
            if (y >= 120 && y < 124) {
                c.isCompleted = true;
                c.lineColoringAnimationValue = c.lineBeforeDisappearingAnimationValue = c.lineDisappearingAnimationValue = 1.0f;
                // Offsets run from 0 to just under 0.35, so cells in the same column do not change
                // at the same moment.
                c.disappearingAnimationOffset = static_cast<float>(rng() % 100) / 100.0f * 0.35f;
            } else if (rng() % 10 == 0) {
                c.landAnimationValue = 1.0f;
            }
        }
    }
    block = f.NewBlock(BlockFormType::T, 2, {30, 20});
    f.field->SetNewBlock(block);
}

TEST(FieldPainterTest, StripeCountsPaintIdenticalBuffers) {
    std::vector<Color32> reference;
    for (int threads : {1, 2, 4, 8}) {
        PaintedField f(80, 140, threads);
        std::shared_ptr<Block> block;
        Populate(f, block);
        for (int i = 0; i < 4; ++i) {
            f.Frame(0.05f);
            // Moving the block between frames also makes the painter repair the trail across
            // stripe borders, not only paint fresh cells.
            block->Index.y += 1;
        }
        if (reference.empty()) {
            reference = f.pixels;
        } else {
            EXPECT_TRUE(f.pixels == reference) << threads << " stripes";
        }
    }
}

TEST(FieldPainterTest, PaintingAllocatesNothingOnceWarm) {
    PaintedField f(80, 140, 4);
    std::shared_ptr<Block> block;
    Populate(f, block);
    f.Frame(0.02f);  // the first frame sizes the painter's lists
    // Worker threads start lazily and allocate as they start (slowly under the sanitizers):
    // frames run until several in a row allocate nothing on the painter's threads.
    for (int frame = 0, clean = 0; frame < 200 && clean < 5; ++frame) {
        Granulo::Testing::AllocationScope warming(&Engine::Jobs::IsWorkerThread);
        f.Frame(0.02f);
        // Counts frames in a row without allocations and starts again after one that allocated.
        // The limit of 200 keeps the warm-up finite.
        clean = warming.OnThreadsCounted() == 0 ? clean + 1 : 0;
    }
    // Only the painter's own threads count: the caller and the job workers. Whatever else the
    // process runs on a busy machine is not the painter's.
    Granulo::Testing::AllocationScope scope(&Engine::Jobs::IsWorkerThread);
    for (int i = 0; i < 20; ++i) {
        // Row 50 lies above the sand, which starts at row 60, so each of the twenty grains lands
        // in a cell that was empty.
        f.Grain(10 + i, 50);  // fresh dirty cells every frame
        block->Index.y += 1;
        f.Frame(0.02f);
    }
    EXPECT_EQ(scope.OnThreadsCounted(), 0u);
}

TEST(FieldPainterTest, BlockIsPaintedWithItsRingAndItsTrailRepairedAfterAMove) {
    PaintedField f(40, 40, 4);
    f.Grain(5, 30);  // some sand elsewhere stays
    auto block = f.NewBlock(BlockFormType::O, 1, {10, 5});
    f.field->SetNewBlock(block);
    f.Frame();
    const Color32 red{200, 40, 40, 255};
    // Grains at (10..25, 5..20); the top-left corner bevels against the clear outside.
    EXPECT_EQ(f.CellPixel(10, 5, 0), Clear);
    // Pixel 9 is row 1, column 1, the first on the diagonal past the corner triangle. Pixel 54 is
    // its counterpart at the bottom right.
    EXPECT_EQ(f.CellPixel(10, 5, 9), red);
    EXPECT_EQ(f.CellPixel(25, 20, 54), red);
    EXPECT_EQ(f.CellPixel(25, 20, 63), Clear);
    EXPECT_EQ(f.CellPixel(9, 5, 27), Clear);  // the ring

    // A block that stays where it is costs nothing more.
    const std::vector<Color32> before = f.pixels;
    EXPECT_FALSE(f.Frame());
    EXPECT_EQ(f.pixels, before);

    // Sand painted next to it is painted under the block again, and the block over it.
    f.Grain(9, 12);
    EXPECT_TRUE(f.Frame());
    EXPECT_EQ(f.CellPixel(10, 12, 27), red);
    EXPECT_EQ(f.CellPixel(9, 12, 27), red);

    block->Index.y += 3;
    f.Frame();
    // Rows 5 to 7 are the ones a block moved down by three no longer covers, so they must be
    // cleared although no sand there changed.
    for (int y = 5; y < 8; ++y) {
        for (int x = 10; x < 26; ++x) EXPECT_EQ(f.CellPixel(x, y, 27), Clear) << x << "," << y;
    }
    EXPECT_EQ(f.CellPixel(10, 8, 9), red);
    EXPECT_EQ(f.CellPixel(25, 23, 54), red);
    EXPECT_EQ(f.CellPixel(5, 30, 27), red);
}

// Painting what changed gives the pixels of painting everything: two fields play the
// same seeded moves (sand steps, block steps, slides, turns, new blocks, removals);
// before each frame one of them has every cell marked.
TEST(FieldPainterTest, PaintingWhatChangedMatchesRepaintingEverything) {
    PaintedField changed(40, 48, 4), everything(40, 48, 4);
    for (PaintedField* f : {&changed, &everything}) {
        std::mt19937 rng(11);
        for (int i = 0; i < 300; ++i) f->Grain(static_cast<int>(rng() % 40), 20 + static_cast<int>(rng() % 28), 1 + static_cast<int>(rng() % 2));
    }
    std::mt19937 rng(5);
    const BlockFormType forms[] = {BlockFormType::I, BlockFormType::T, BlockFormType::S, BlockFormType::O};
    for (int frame = 0; frame < 400; ++frame) {
        const unsigned action = rng() % 10;
        // The random numbers are drawn once per frame, before the loop over the two fields, so
        // both get the same move.
        const int form = static_cast<int>(rng() % 4), color = 1 + static_cast<int>(rng() % 2), x = static_cast<int>(rng() % 9);
        for (PaintedField* f : {&changed, &everything}) {
            Field& field = *f->field;
            if (!field.Block() || action == 0) {
                field.SetNewBlock(f->NewBlock(forms[form], color, {x, 0}));
            } else if (action == 1) {
                field.RemoveLastBlock();
            } else if (action < 4) {
                field.BlockStep();
            } else if (action < 6) {
                const int dir = action == 4 ? -1 : 1;
                const Block& b = *field.Block();
                // The edges are checked after adding the shift, so a sideways move is tried only
                // when the block would stay between the first and the last column.
                const int left = b.Index.x + b.LeftSideOffset + dir, right = b.Index.x + b.RightSideOffset + dir;
                if (left >= 0 && right < field.widthX) field.TryMoveBlockSideways(dir);
            } else if (action == 6) {
                field.RotateBlock();
            } else if (action == 7) {
                field.SandStep();
            }  // else nothing changes
        }
        // The marks are set after the move and just before painting, so this field repaints each
        // cell while the other paints only what its moves marked.
        for (Cell* c : everything.field->Cells()) c->MarkViewAround();
        changed.Frame();
        everything.Frame();
        // An assertion ends the test at the first difference: later frames build on the same
        // pixels, and their failures would hide the move that caused it.
        ASSERT_EQ(changed.pixels, everything.pixels) << "frame " << frame << ", action " << action;
    }
}

TEST(FieldPainterTest, BlockJobPaintsEveryCellWhenTheCountDoesNotDivide) {
    // 256 / 5 is 51, and 5 * 51 covers only 255 cells. The check below takes the block's last
    // cell, (15, 15), the one that would be lost if the remainder were dropped.
    PaintedField f(40, 40, 5);  // 256 cells over 5 parts
    auto block = f.NewBlock(BlockFormType::O, 2, {0, 0});
    f.field->SetNewBlock(block);
    f.Frame();
    EXPECT_EQ(f.CellPixel(15, 15, 27), (Color32{40, 200, 40, 255}));
}

TEST(FieldPainterTest, ReleasedPainterLeavesTheFieldAlone) {
    PaintedField f(8, 8, 2);
    f.Grain(3, 3);
    f.painter.Release();
    EXPECT_FALSE(f.Frame());
    // The mark is still there because a released painter must not consume changes it did not
    // paint.
    EXPECT_TRUE(f.At(3, 3).ViewChanged());
}

TEST(FieldPainterTest, DestroyedFieldIsNotPainted) {
    PaintedField f(8, 8, 2);
    f.Grain(3, 3);
    // The field goes away after the painter was set up with it and before the first frame, so the
    // painter has to find that out by itself.
    f.field.reset();
    EXPECT_FALSE(f.Frame());
}

}  // namespace

namespace {
using namespace PaintTesting;

// The death-line band: loseLineHeight rows of cells ending at the lose row, cut at
// the top, over transparent pixels only.
TEST(FieldPainterTest, DeathLineFillsTheTransparentPixelsAboveTheLoseRow) {
    struct Case {
        int loseRow, height;
        int firstRow, endRow;  // the band, in cell rows from the top
    };
    // The band starts at loseRow - height + 1, but not above row 0, and ends after loseRow. Row 12
    // with height 3 gives 10 to 12, row 4 with height 10 would start at -5 and is cut to 0, and
    // height 0 gives no band.
    for (const Case c : {Case{12, 3, 10, 13}, Case{4, 10, 0, 5}, Case{2, 0, 0, 0}}) {
        SCOPED_TRACE(c.loseRow);
        CellPool pool(512);
        FieldParameters p;
        p.widthX = 8;
        p.heightY = 20;
        p.loseYHeightIndex = c.loseRow;
        p.loseLineHeight = c.height;
        Field field(p, pool);
        std::vector<Color32> pixels(static_cast<std::size_t>(field.viewWidthX() * field.viewHeightY()), Color32(0, 0, 0, 0));
        CellColoringSet set = TestColoringSet();
        set.deathLineColor = {255, 0, 0, 90};
        FieldCellViewTriangulator painter(TestAnimation());
        painter.SetCellColoringSet(set);
        painter.Setup(field, pixels, 4);
        // Row 11 is inside the first band, so there the grain and its outline prove that painted
        // pixels are kept. In the other cases the band does not reach them.
        Cell& grain = *field.CellsMatrix(11, 2);
        grain.colorId = 1;
        grain.isEmpty = false;
        grain.UpdateColorViewId();
        grain.MarkNeighborsAndSelf();
        painter.Triangulate(0.0f);
        // Drawn after the cells, because the band fills only pixels that are still transparent:
        // sand and outlines must already be in the buffer.
        painter.DrawDeathLine();
        // Converts a pixel position counted from the top left. The buffer is 8 * 8 = 64 pixels
        // wide and 20 * 8 = 160 high with the bottom row first, hence 159 - py.
        const auto pixel = [&](int px, int py) { return pixels[static_cast<std::size_t>(px + 64 * (159 - py))]; };
        for (int row = 0; row < 20; ++row) {
            const bool inBand = row >= c.firstRow && row < c.endRow;
            // Pixel column 60 is in cell column 7, far from the grain in column 2, so only the
            // band can colour it. The top and bottom pixel rows of each cell catch a band that is
            // off by a single pixel.
            EXPECT_EQ(pixel(60, row * 8), inBand ? set.deathLineColor : Color32(0, 0, 0, 0)) << "top pixel row of " << row;
            EXPECT_EQ(pixel(60, row * 8 + 7), inBand ? set.deathLineColor : Color32(0, 0, 0, 0)) << "bottom of " << row;
        }
        EXPECT_EQ(pixel(2 * 8 + 3, 11 * 8 + 3), (Color32{200, 40, 40, 255})) << "a grain keeps its colour";
        EXPECT_EQ(pixel(3 * 8 + 3, 11 * 8 + 3), set.sandOutlineColor) << "so does its outline";
    }
}

}  // namespace
