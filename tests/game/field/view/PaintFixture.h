/*
 * Builds small fields with known colours and paints them into memory, so tests can compare exact
 * pixels. PaintedField makes a field from its own pool, sizes a pixel buffer to the field's view
 * and hands both to the painter. Tests change cells, which marks them for repainting, call Frame
 * to paint, and then read pixels back.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/field/model/Block.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/field/view/CellColoringSet.h"
#include "game/field/view/FieldCellViewTriangulator.h"

namespace PaintTesting {

using namespace Veltro::Granulo;
using Engine::Color32;

// A cell's colorId is the index into sets, so ids 1 and 2 give red and green sand.
inline CellColoringSet TestColoringSet() {
    CellColoringSet set;
    set.sets.resize(3);
    set.sets[0].colors = {{60, 60, 60, 255}};
    set.sets[1].colorName = "Red";
    set.sets[1].colors = {{200, 40, 40, 255}, {220, 60, 60, 255}};
    set.sets[2].colorName = "Green";
    set.sets[2].colors = {{40, 200, 40, 255}};
    set.sandOutlineColor = {10, 10, 10, 255};
    set.debugColor = {255, 0, 255, 255};
    return set;
}

inline CellAnimationSettings TestAnimation() {
    CellAnimationSettings a;
    a.lineCompletingAnimation = {0.5f, {{250, 250, 200, 255}, {0, 0, 0, 0}}};
    a.lineBeforeDisappearingAnimation = {0.5f, {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}, {5, 5, 5, 255}}};
    a.lineDisappearingAnimation = {0.5f, {{0, 0, 0, 0}, {9, 9, 9, 255}, {8, 8, 8, 255}}};
    a.landAnimation = {0.5f, {{0, 0, 0, 0}, {0, 0, 0, 51}, {0, 0, 0, 102}, {0, 0, 0, 255}}};
    return a;
}

// A field with its own buffer and painter.
struct PaintedField {
    PaintedField(int width, int height, int threads, CellColoringSet set = TestColoringSet(),
                 CellAnimationSettings animation = TestAnimation())
        : pool(width * height + 2048), coloring(std::move(set)), painter(std::move(animation)) {
        outside.MakeSharedEmpty();
        FieldParameters p;
        p.widthX = width;
        p.heightY = height;
        field = std::make_unique<Field>(p, pool);
        // The painter gets the buffer once, in Setup, and Frame passes just the time step, so the
        // buffer needs its full size before Setup.
        pixels.assign(static_cast<std::size_t>(field->viewWidthX() * field->viewHeightY()), Color32(0, 0, 0, 0));
        painter.SetCellColoringSet(coloring);
        painter.Setup(*field, pixels, threads);
    }

    Cell& At(int x, int y) { return *field->CellsMatrix(y, x); }
    Cell& Grain(int x, int y, int colorId = 1, int shade = 0) {
        Cell& c = At(x, y);
        c.colorId = colorId;
        c.colorShiftIndex = shade;
        c.isEmpty = false;
        c.UpdateColorViewId();
        // The neighbours are marked too, because the outline around a grain is painted in their
        // cells.
        c.MarkNeighborsAndSelf();
        return c;
    }
    // Pixel (px, py) of the picture, py from the top.
    Color32 Pixel(int px, int py) const {
        const int w = field->viewWidthX(), h = field->viewHeightY();
        // The buffer starts with the bottom row: in a picture 1120 pixels high, py 0 reads row
        // 1119.
        return pixels[static_cast<std::size_t>(px + w * (h - 1 - py))];
    }
    // Pixel k = 8r + c of cell (x, y).
    Color32 CellPixel(int x, int y, int k) const { return Pixel(x * 8 + k % 8, y * 8 + k / 8); }
    bool Frame(float dt = 0.0f) { return painter.Triangulate(dt); }

    // The block comes back coloured but not placed; the caller passes it to the field's
    // SetNewBlock.
    std::shared_ptr<Block> NewBlock(BlockFormType form, int colorId, Engine::Vector2Int index) {
        auto block = std::make_shared<Block>(form, field->fieldParameters.blockSize, colorId, pool, outside);
        block->Index = index;
        for (Cell* c : block->Cells) {
            if (!c->isEmpty) c->MarkNeighborsAndSelf();
        }
        painter.CalculateCellBlockColor(*block);
        return block;
    }

    // Declared before the field, so the field is destroyed first, while the pool it was built from
    // still exists.
    CellPool pool;
    Cell outside;
    CellColoringSet coloring;
    FieldCellViewTriangulator painter;
    std::unique_ptr<Field> field;
    std::vector<Color32> pixels;
};

}  // namespace PaintTesting
