#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/core/Math.h"

namespace Veltro::Granulo {

class Cell;
class Item;

// Where a field keeps the flags of its cells (see Cell::fieldMarks).
struct CellMarks {
    std::uint8_t* rows = nullptr;  // flags of row y at rows[y], rows -1 .. heightY + 1
    std::uint8_t* view = nullptr;  // redraw flag of (x, y) at view[x + stride * y], with a border of one
    std::ptrdiff_t stride = 0;
    int widthX = 0;
    int heightY = 0;
    Cell* wall = nullptr;  // the outside wall: flagged for a cell on the edge
};

// One grain-sized cell of a field or a block, two cache lines. The first holds
// what a moving grain carries (kind, colour, shade, animation values) and the
// links below it; the rest follows.
//
// A field cell keeps its redraw flag in the field, beside its neighbours', and
// knows its row's flags there (see Field::RowFlags): every mark for redraw
// flags the rows it touches, so the painter and the surface colliders visit
// only those rows. Cells outside a field keep their own redraw flag.
class alignas(64) Cell {
public:
    static constexpr int EmptyColorId = -1;
    static constexpr int WallColorId = 0;
    // Upper end of the random delay of a cell's disappearing animation.
    static constexpr float AnimationOffsetMax = 0.35f;
    // Row flags: something to repaint, the solid surface may have changed, the
    // sand step must look at the rows around again.
    static constexpr std::uint8_t RowView = 1;
    static constexpr std::uint8_t RowSurface = 2;
    static constexpr std::uint8_t RowSand = 4;
    static constexpr std::uint8_t RowAll = RowView | RowSurface | RowSand;

    Cell() = default;
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // Hot state.
    int colorId = EmptyColorId;  // -1 empty, 0 wall, 1..N sand colour
    bool isEmpty = false;
    bool isWall = false;
    bool doesContainItem = false;
    bool isCompleted = false;
    bool wasCheckedForCompleting = false;
    bool ownViewFlag = false;  // the redraw flag outside a field: use ViewChanged()
    bool wasMoved = false;
    bool isLandAnimation = false;
    std::int16_t colorViewId = 0;      // -1 when empty, else colorShiftIndex + colorId * 10
    std::int16_t colorShiftIndex = 0;  // shade: index into the colour set's shades (at most 10)
    float lineColoringAnimationValue = 0.0f;
    float lineBeforeDisappearingAnimationValue = 0.0f;
    float lineDisappearingAnimationValue = 0.0f;
    float landAnimationValue = 0.0f;
    Cell* downNeighbour = nullptr;
    Cell* downLeftNeighbour = nullptr;
    Cell* downRightNeighbour = nullptr;
    Cell* upNeighbour = nullptr;

    // Cold state.
    Cell* leftNeighbour = nullptr;
    Cell* rightNeighbour = nullptr;
    Cell* upLeftNeighbour = nullptr;
    Cell* upRightNeighbour = nullptr;
    Engine::Vector2Int index;  // position in the field, or in the block matrix
    Item* item = nullptr;
    Engine::Color32 color;
    float disappearingAnimationOffset = 0.0f;

    bool IsGrain() const { return !isEmpty && !isWall && !doesContainItem; }
    bool CanUpdateAsSand() const { return IsGrain(); }
    // Empty, with no grain of another colour above, below, left or right.
    bool CanBecomeSand(int sandColorId) const {
        if (!isEmpty) return false;
        return !BlocksColor(*upNeighbour, sandColorId) && !BlocksColor(*downNeighbour, sandColorId) &&
               !BlocksColor(*rightNeighbour, sandColorId) && !BlocksColor(*leftNeighbour, sandColorId);
    }
    bool HasAnyNeighbourWithSand() const;
    bool HasAnyEmptyNeighbour() const;
    bool NeedPhysicCollider() const { return !isEmpty && !doesContainItem; }
    bool HasSideNeighbourWithoutNeedForCollider() const;

    // Copies the grain state (colour, emptiness, shade, completion, animation
    // values) and marks for redraw; walls, items, the check flag and the
    // disappearing offset stay.
    void CopyFromCell(const Cell& source) {
        colorId = source.colorId;
        isEmpty = source.isEmpty;
        colorShiftIndex = source.colorShiftIndex;
        isCompleted = source.isCompleted;
        lineColoringAnimationValue = source.lineColoringAnimationValue;
        lineBeforeDisappearingAnimationValue = source.lineBeforeDisappearingAnimationValue;
        lineDisappearingAnimationValue = source.lineDisappearingAnimationValue;
        landAnimationValue = source.landAnimationValue;
        MarkNeighborsAndSelf();
        UpdateColorViewId();
    }
    void MarkNeighborsAndSelf() {
        MarkRows(-1, 1, RowAll);
        MarkNeighbourhoodFlags();
    }
    // Marks the cell and its neighbours for redraw only: nothing solid changed.
    void MarkViewAround() {
        MarkRows(-1, 1, RowView);
        MarkNeighbourhoodFlags();
    }
    // Adds `flags` to the row flags of rows y + from .. y + to (from >= -1, to <= 2).
    void MarkRows(int from, int to, std::uint8_t flags) {
        if (!fieldMarks) return;
        std::uint8_t* const rows = fieldMarks->rows + index.y;
        for (int r = from; r <= to; ++r) rows[r] |= flags;
    }
    // Sets the redraw flag of the cell and its eight neighbours.
    void MarkNeighbourhoodFlags() {
        if (fieldMarks) {
            std::uint8_t* const v = ViewFlag();
            const std::ptrdiff_t s = fieldMarks->stride;
            v[-s - 1] = v[-s] = v[-s + 1] = 1;
            v[-1] = v[0] = v[1] = 1;
            v[s - 1] = v[s] = v[s + 1] = 1;
            if (index.x == 0 || index.y == 0 || index.x == fieldMarks->widthX - 1 || index.y == fieldMarks->heightY - 1)
                fieldMarks->wall->ownViewFlag = true;
            return;
        }
        ownViewFlag = true;
        for (Cell* n : {upLeftNeighbour, upNeighbour, upRightNeighbour, leftNeighbour, rightNeighbour,
                        downLeftNeighbour, downNeighbour, downRightNeighbour})
            n->SetViewChanged();
    }
    // Redraw flag: set by every change to the cell or a neighbour; the painter
    // repaints flagged cells and clears the flag.
    bool ViewChanged() const { return fieldMarks ? *ViewFlag() != 0 : ownViewFlag; }
    void SetViewChanged() {
        if (fieldMarks) *ViewFlag() = 1;
        else ownViewFlag = true;
    }
    void ClearViewChanged() {
        if (fieldMarks) *ViewFlag() = 0;
        else ownViewFlag = false;
    }
    void UpdateColorViewId() {
        colorViewId = static_cast<std::int16_t>(colorId == EmptyColorId ? -1 : colorShiftIndex + colorId * 10);
    }
    void SetLandState();
    void SetCompletedState();
    void SetEmpty() {
        colorId = EmptyColorId;
        isEmpty = true;
        MarkNeighborsAndSelf();
        colorViewId = -1;
    }
    // Back to the pooled state; position, links and item reference stay, the
    // field's row flags go.
    void Reset();

    // Neighbour by Direction9X9Index.
    Cell*& Neighbour(int direction);
    Cell* Neighbour(int direction) const { return const_cast<Cell*>(this)->Neighbour(direction); }
    void LinkAllNeighboursTo(Cell* cell);
    // The field's outside wall: a wall linked to itself in every direction.
    void MakeSharedWall();
    // An empty cell linked to itself, the outside of a block matrix.
    void MakeSharedEmpty();

    // The field's flags of its cells; null outside a field. Set by the field,
    // cleared by Reset.
    CellMarks* fieldMarks = nullptr;

private:
    std::uint8_t* ViewFlag() const { return fieldMarks->view + index.x + fieldMarks->stride * index.y; }

    static bool BlocksColor(const Cell& n, int sandColorId) {
        return !n.isEmpty && !n.isWall && !n.doesContainItem && n.colorId != sandColorId;
    }
};

}  // namespace Veltro::Granulo
