/*
 * Flood-fills a one-colour region with an explicit stack, first to test whether it reaches a wall
 * on its right, then to mark it completed. The two passes track visited cells by different flags,
 * so the second covers the whole region even if the first stopped early. Flags from the test
 * persist between searches until ClearChecked.
 */
#include "game/field/model/DeepSearchPathFinder.h"

#include <algorithm>

namespace Veltro::Granulo {

DeepSearchPathFinder::DeepSearchPathFinder(int capacity) : sequenceStack(std::max(capacity, DefaultCapacity)) {
    checked_.reserve(static_cast<std::size_t>(Capacity()));
}

void DeepSearchPathFinder::EnsureCapacity(int cellCount) {
    // Replacing the stack drops its contents, which is harmless between searches because each one
    // starts by clearing it.
    if (cellCount > Capacity()) sequenceStack = Tools::SimpleStack<Cell*>(cellCount);
    if (static_cast<std::size_t>(cellCount) > checked_.capacity()) checked_.reserve(static_cast<std::size_t>(cellCount));
}

void DeepSearchPathFinder::ClearChecked() {
    for (Cell* c : checked_) c->wasCheckedForCompleting = false;
    checked_.clear();
}

bool DeepSearchPathFinder::TryFindWinCombination(Cell& start) {
    const int color = start.colorId;
    auto& stack = sequenceStack;
    stack.Clear();
    stack.PushUnsafe(&start);
    // Cells are flagged when pushed, not when popped, so each enters the stack at most once. The
    // unchecked pushes rely on this and on a capacity no smaller than the number of cells.
    start.wasCheckedForCompleting = true;
    checked_.push_back(&start);
    auto& checked = checked_;
    auto visit = [color, &stack, &checked](Cell* n) {
        if (!n->wasCheckedForCompleting && n->colorId == color && !n->isEmpty) {
            n->wasCheckedForCompleting = true;
            checked.push_back(n);
            stack.PushUnsafe(n);
        }
    };
    while (stack.Count > 0) {
        Cell* c = stack.Peek();
        stack.Pop();
        // Returns at once, so part of the region may remain unflagged; the cells flagged so far
        // stay in checked_.
        if (c->rightNeighbour->isWall) return true;
        visit(c->upNeighbour);
        visit(c->downNeighbour);
        visit(c->rightNeighbour);
        visit(c->leftNeighbour);
        // Diagonal steps join grains that touch only at a corner.
        visit(c->downRightNeighbour);
        visit(c->downLeftNeighbour);
        visit(c->upRightNeighbour);
        visit(c->upLeftNeighbour);
    }
    return false;
}

int DeepSearchPathFinder::SelectWinCombination(Cell& start) {
    const int color = start.colorId;
    auto& stack = sequenceStack;
    stack.Clear();
    start.SetCompletedState();
    stack.PushUnsafe(&start);
    // The start counts as 1 and is already completed, so its neighbours cannot add it again; a
    // region of three cells returns 3. Cells completed earlier are neither entered nor counted.
    int count = 1;
    auto visit = [color, &stack, &count](Cell* n) {
        if (!n->isCompleted && n->colorId == color && !n->isEmpty) {
            n->SetCompletedState();
            stack.PushUnsafe(n);
            ++count;
        }
    };
    while (stack.Count > 0) {
        Cell* c = stack.Peek();
        stack.Pop();
        visit(c->upNeighbour);
        visit(c->downNeighbour);
        visit(c->rightNeighbour);
        visit(c->leftNeighbour);
        visit(c->downRightNeighbour);
        visit(c->downLeftNeighbour);
        visit(c->upRightNeighbour);
        visit(c->upLeftNeighbour);
    }
    return count;
}

}  // namespace Veltro::Granulo
