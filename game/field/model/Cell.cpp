/*
 * Implements the neighbour queries, the landing and completion states, and the reset of a cell for
 * reuse. Loops over directions go through Neighbour, which maps a direction number to a link
 * field, so every link must be set before a query runs. Cells that stand for the outside link to
 * themselves, which spares the callers null checks at an edge.
 */
#include "game/field/model/Cell.h"

#include <cstddef>

#include "game/field/model/Constants.h"
#include "platform/core/Random.h"

namespace Veltro::Granulo {

// upNeighbour is the last hot field, so a member added before it can push it over the line and
// stop the build.
static_assert(offsetof(Cell, upNeighbour) + sizeof(Cell*) <= 64, "what a moving grain carries fits one cache line");
static_assert(sizeof(Cell) == 128, "a cell is two cache lines");

bool Cell::HasAnyNeighbourWithSand() const {
    for (int d = 0; d < 8; ++d) {
        if (Neighbour(d)->IsGrain()) return true;
    }
    return false;
}

bool Cell::HasAnyEmptyNeighbour() const {
    for (int d = 0; d < 8; ++d) {
        if (Neighbour(d)->isEmpty) return true;
    }
    return false;
}

bool Cell::HasSideNeighbourWithoutNeedForCollider() const {
    // A wall neighbour is neither empty nor holding an item, so walls alone give false.
    for (const Cell* n : {upNeighbour, leftNeighbour, rightNeighbour, downNeighbour}) {
        if (n->isEmpty || n->doesContainItem) return true;
    }
    return false;
}

void Cell::SetLandState() {
    landAnimationValue = 1.0f;
    MarkNeighborsAndSelf();
}

// Also serves as the visited mark of SelectWinCombination, through isCompleted. No redraw is
// marked here, unlike in SetLandState.
void Cell::SetCompletedState() {
    lineColoringAnimationValue = 1.0f;
    lineBeforeDisappearingAnimationValue = 1.0f;
    lineDisappearingAnimationValue = 1.0f;
    landAnimationValue = 0.0f;
    isCompleted = true;
    disappearingAnimationOffset = Engine::Random::Range(0.0f, AnimationOffsetMax);
}

// Leaves isEmpty false with the empty colour, so IsGrain holds for a reset cell until its new user
// sets colour and emptiness, as the Block constructor does.
void Cell::Reset() {
    fieldMarks = nullptr;
    wasCheckedForCompleting = false;
    isCompleted = false;
    ownViewFlag = false;
    doesContainItem = false;
    isEmpty = false;
    isWall = false;
    isLandAnimation = false;
    colorId = EmptyColorId;
    colorShiftIndex = 0;
    colorViewId = 0;
    disappearingAnimationOffset = 0.0f;
    lineColoringAnimationValue = 0.0f;
    lineBeforeDisappearingAnimationValue = 0.0f;
    lineDisappearingAnimationValue = 0.0f;
    landAnimationValue = 0.0f;
}

// Returns a reference to the link itself, so callers can assign through it. The cases follow
// Direction9X9Index, with DownRight handled by the default.
Cell*& Cell::Neighbour(int direction) {
    switch (direction) {
        case UpLeft: return upLeftNeighbour;
        case Up: return upNeighbour;
        case UpRight: return upRightNeighbour;
        case Left: return leftNeighbour;
        case Right: return rightNeighbour;
        case DownLeft: return downLeftNeighbour;
        case Down: return downNeighbour;
        default: return downRightNeighbour;
    }
}

void Cell::LinkAllNeighboursTo(Cell* cell) {
    for (int d = 0; d < 8; ++d) Neighbour(d) = cell;
}

// Its colour 0 matches no sand colour, which start at 1, so colour searches never enter it.
void Cell::MakeSharedWall() {
    Reset();
    colorId = WallColorId;
    isWall = true;
    isEmpty = false;
    colorViewId = 0;
    LinkAllNeighboursTo(this);
}

void Cell::MakeSharedEmpty() {
    Reset();
    colorId = EmptyColorId;
    isEmpty = true;
    colorViewId = -1;
    LinkAllNeighboursTo(this);
}

}  // namespace Veltro::Granulo
