#pragma once
#include <span>
#include <vector>

#include "game/field/model/Field.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/field/view/CellViewTriangulator.h"
#include "platform/core/Object.h"

namespace Veltro::Granulo {

// Marks for redraw, with their neighbours, the field cells under the block's
// flagged grains, so the field repaints under the block next frame.
void MarkAllCellsAfterBlock(Field& field);

// Paints one field into a buffer of viewWidthX x viewHeightY pixels with
// three jobs of threadsAmount parts: colours of dirty cells and painting
// them, each over bands of rows, then the falling block over equal parts of
// its cell list.
// One instance per view; nothing is shared between instances.
class FieldCellViewTriangulator : public CellViewTriangulator {
public:
    explicit FieldCellViewTriangulator(CellAnimationSettings settings);

    // Throws std::invalid_argument "Wrong ThreadsAmount" when the field width is
    // not a multiple of threadsAmount, and when the buffer size does not match.
    void Setup(Field& field, std::span<Engine::Color32> buffer, int threadsAmount);
    // Forgets the field; later frames paint nothing.
    void Release();
    bool HasField() const { return static_cast<bool>(field_); }

    // One painted frame. Returns whether any pixel was written.
    bool Triangulate(float deltaTime);

    // Colours every cell of a new block, empty ones clear.
    void CalculateCellBlockColor(Block& block) const;

    // The colour of a field cell by the animation and outline rules; runs the
    // cell's animation value down by deltaTime.
    Engine::Color32 CalculateColor(Cell& cell, bool outline, float deltaTime) const;

    int ThreadsAmount() const { return threadsAmount_; }
    const CellAnimationSettings& AnimationSettings() const { return animation_; }

private:
    // The cells of whole rows [firstRow, endRow): one part of the colour and
    // paint jobs. Bands of full rows keep each part's pixels and cells in
    // long runs of memory; column stripes would interleave the parts within
    // every buffer row and every row of cells.
    struct alignas(64) Band {
        int firstRow = 0;
        int endRow = 0;
        std::vector<int> dirty;        // flat indices of the flagged cells the colour job coloured
        std::vector<Cell*> animating;  // completed or land-animating cells seen by the colour job
    };

    void ColorBand(Band& band, float deltaTime);
    void PaintBand(const Band& band);
    bool PaintBlock(const Block& block);
    Engine::Color32 CompletedColor(Cell& cell, float deltaTime) const;

    CellAnimationSettings animation_;
    Engine::ObjectRef<Field> field_;
    std::span<Engine::Color32> buffer_;
    std::vector<int> bases_;  // per flat cell index
    std::vector<Band> bands_;
    int threadsAmount_ = 8;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};

}  // namespace Veltro::Granulo
