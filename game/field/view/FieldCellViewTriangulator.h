#pragma once
#include <cstdint>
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

// Paints one field into a buffer of viewWidthX x viewHeightY pixels in three
// steps: colours of the dirty cells, painting them, then the falling block.
// Only the rows the field flagged for redraw are visited. The block is painted
// whole when it moved, turned or was replaced since the last frame, and the
// field repaints where it was; otherwise only its cells over field rows painted
// this frame are painted again, which leaves the same pixels. A step forks into
// threadsAmount parts (bands of dirty rows, or parts of the block's cell list)
// only when it has at least ForkThreshold cells to visit; below that one part
// on the calling thread is faster than waking the workers (a whole 320 x 560
// field repainted still is, on a busy machine).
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

    // The band above the lose row: loseLineHeight rows of cells from the lose row
    // upwards (cut at the top of the field), every fully transparent pixel in
    // the skin's death-line colour. Does nothing without a field.
    void DrawDeathLine();

    // Colours every cell of a new block, empty ones clear.
    void CalculateCellBlockColor(Block& block) const;

    // The colour of a field cell by the animation and outline rules; runs the
    // cell's animation value down by deltaTime.
    Engine::Color32 CalculateColor(Cell& cell, bool outline, float deltaTime) const;

    int ThreadsAmount() const { return threadsAmount_; }
    // Cells to visit from which a step forks (benchmarks move it).
    static constexpr int DefaultForkThreshold = 1 << 18;
    void SetForkThreshold(int cells) { forkThreshold_ = cells; }
    // The field rows (0 at the top) whose pixels the last frame wrote, one flag each.
    std::span<const std::uint8_t> PaintedRows() const { return paintedRows_; }
    const CellAnimationSettings& AnimationSettings() const { return animation_; }

private:
    // The dirty rows dirtyRows_[first, end): one part of the colour and paint
    // steps. Whole rows keep each part's pixels and cells in long runs of
    // memory, and no two parts share a row.
    struct alignas(64) Band {
        int first = 0;
        int end = 0;
        std::vector<int> dirty;        // flat indices of the flagged cells the colour step coloured
        std::vector<Cell*> animating;  // completed or land-animating cells seen by the colour step
        std::uint64_t blockRows = 0;   // rows of the block (from its Index.y) this part painted
    };

    // What the last frame painted of the block.
    struct PaintedBlock {
        bool valid = false;
        std::uint64_t version = 0;
        Engine::Vector2Int index;
        const Cell* corner = nullptr;  // matrix cell (0, 0): another one after a turn
    };

    void ColorBand(Band& band, float deltaTime);
    void PaintBand(Band& band);
    bool SameBlockAsPainted(const Field& field) const;
    void ForgetPaintedBlock();
    void RememberPaintedBlock(const Field& field);
    bool PaintBlock(const Block& block);
    bool PaintBlockOverPaintedRows(const Block& block);
    void PaintBlockPart(const Block& block, int begin, int end, Band& band, bool& any);
    Engine::Color32 CompletedColor(Cell& cell, float deltaTime) const;

    CellAnimationSettings animation_;
    Engine::ObjectRef<Field> field_;
    std::span<Engine::Color32> buffer_;
    std::vector<int> bases_;  // per flat cell index
    std::vector<Band> bands_;
    std::vector<int> dirtyRows_;
    std::vector<std::uint8_t> paintedRows_;
    PaintedBlock paintedBlock_;
    std::vector<int> footprint_;  // flat indices of the field cells under the painted block's grains
    int threadsAmount_ = 8;
    int forkThreshold_ = DefaultForkThreshold;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};

}  // namespace Veltro::Granulo
