/*
 * Turns one plan per block into pointer input spread over frames. Tick runs the front entry of a
 * shared queue, one a frame, and looks for a new block only when the queue is empty. Plan queues
 * the taps and then Drag, which measures and queues itself again until the column fits;
 * WaitForRestBelow then polls the sand by the same requeueing and hands over to Swipe. The weak
 * handle in planned_ ties these steps to one block, so Drag and the wait stop once that block is
 * gone.
 */
#include "tests/app/root/support/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/root/UiQueries.h"
#include "game/field/input/GameInput.h"
#include "game/field/model/Field.h"
#include "game/field/model/FieldDump.h"
#include "game/field/update/FieldUpdater.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/input/InputSystem.h"

namespace Veltro::Granulo::Testing {
namespace {

// Screen pixels (top-left origin) over the field, clear of the HUD and the captions.
constexpr Engine::Vector2 TapAt{310, 700};
constexpr float DragY = 760;
constexpr float SwipeX = 310, SwipeFrom = 560, SwipeTo = 780;

// Cells go in row by row, so (x, y) lands at y * size + x, the index the FieldBot reads.
BlockPicture PictureOf(const Block& block) {
    BlockPicture picture;
    picture.size = block.Size;
    picture.colorId = block.colorId;
    picture.x = block.Index.x;
    picture.y = block.Index.y;
    for (int y = 0; y < block.Size; ++y)
        for (int x = 0; x < block.Size; ++x) picture.on.push_back(block.CellsMatrix(y, x)->isEmpty ? 0 : 1);
    return picture;
}

}  // namespace

BotPlayer::BotPlayer(Engine::App& app, Engine::InputSystem& input, Engine::Di::Container& mode)
    : input_(input), mode_(mode) {
    tick_ = app.Loop().Add(Engine::LoopPhase::Input, Engine::LoopOrder::Components - 1, [this] { Tick(); });
}

BotPlayer::~BotPlayer() = default;

bool BotPlayer::InPlay() const {
    auto updater = mode_.TryResolve<FieldUpdater>();
    auto input = mode_.TryResolve<GameInput>();
    // False as well while the container has no updater or input to resolve.
    if (!updater || !input || !updater->IsUpdatingField() || !input->IsEnabled) return false;
    const auto windows = OpenWindows();
    return windows.size() == 1 && windows.front().type == "GameWindow";
}

void BotPlayer::Tick() {
    if (!actions_.empty()) {
        auto action = std::move(actions_.front());
        actions_.pop_front();
        action();
        return;
    }
    if (!InPlay()) return;
    const auto& field = mode_.Resolve<FieldProvider>()->Field;
    if (!field || !field->Block() || field->isPlayingCompletingAnimation) return;
    // One plan for each block: the handle stays equal until the field holds another one. Being
    // weak, it doesn't keep a landed block alive.
    if (planned_.lock() == field->BlockHandle()) return;
    Plan();
}

void BotPlayer::Plan() {
    const auto& field = mode_.Resolve<FieldProvider>()->Field;
    planned_ = field->BlockHandle();
    const Placement placement = bot_.Choose(FieldPicture::FromRows(FieldRows(*field)), PictureOf(*field->Block()));
    // This column is meant for the turned shape, so the taps are queued ahead of the drag.
    left_ = placement.left;
    dragTries_ = 0;
    for (int i = 0; i < placement.turns; ++i) Tap(TapAt);
    actions_.push_back([this] { Drag(); });
}

// Press and release fall on separate frames, with two idle ones after them: three turns take 12
// frames before Drag runs.
void BotPlayer::Tap(Engine::Vector2 at) {
    actions_.push_back([this, at] { input_.PushPointerDown(at); });
    actions_.push_back([this, at] { input_.PushPointerUp(at); });
    actions_.push_back([] {});
    actions_.push_back([] {});
}

void BotPlayer::Drag() {
    const auto& field = mode_.Resolve<FieldProvider>()->Field;
    Block* block = field ? field->Block() : nullptr;
    if (!block || field->BlockHandle() != planned_.lock()) return;  // it landed meanwhile
    // left_ counts from the leftmost filled cell, Index.x from the edge of the block's matrix.
    // With left_ 10, an offset of 1 and Index.x 4, the target is 9 and the drag goes 5 columns
    // right.
    const int target = left_ - block->LeftSideOffset;
    const int columns = target - block->Index.x;
    // Three drags at most; after those the block goes down from the column it has reached.
    if (columns == 0 || ++dragTries_ > 3) {
        WaitForRestBelow();
        return;
    }
    const float line = mode_.Resolve<GameInput>()->LineSize();
    const float startX = columns > 0 ? 80.0f : 540.0f;
    const Engine::Vector2 from{startX, DragY};
    const Engine::Vector2 to{startX + line * static_cast<float>(columns), DragY};
    const float nudge = columns > 0 ? 12.0f : -12.0f;
    actions_.push_back([this, from] { input_.PushPointerDown(from); });
    actions_.push_back([this, from, nudge] { input_.PushPointerMove(from + Engine::Vector2{nudge, 0}); });
    actions_.push_back([this, to] { input_.PushPointerMove(to); });
    actions_.push_back([this, to] { input_.PushPointerUp(to); });
    actions_.push_back([] {});
    // Measures again after the drag, since the block may not have moved the full distance.
    actions_.push_back([this] { Drag(); });
}

// Sand of other colours is solid ground: the block is dropped once the sand under it rests
// (or after a while).
void BotPlayer::WaitForRestBelow() {
    const auto& field = mode_.Resolve<FieldProvider>()->Field;
    Block* block = field ? field->Block() : nullptr;
    if (!block || field->BlockHandle() != planned_.lock()) return;
    // Two spare columns on each side, cut off at the field's edges so that substr stays within the
    // row.
    const int from = std::max(0, block->Index.x + block->LeftSideOffset - 2);
    const int to = std::min(field->widthX - 1, block->Index.x + block->RightSideOffset + 2);
    std::string below;
    for (const std::string& row : FieldRows(*field)) below += row.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1));
    // The strip covers every row, so a change at any height starts the count again.
    if (below == lastBelow_) {
        ++restFrames_;
    } else {
        restFrames_ = 0;
        lastBelow_ = std::move(below);
    }
    if (restFrames_ >= 14 || ++waitFrames_ > 480) {
        restFrames_ = waitFrames_ = 0;
        lastBelow_.clear();
        Swipe();
        return;
    }
    actions_.push_back([this] { WaitForRestBelow(); });
}

void BotPlayer::Swipe() {
    // Counted when the swipe is queued; a block that lands before that is not.
    ++blocksPlaced_;
    actions_.push_back([this] { input_.PushPointerDown({SwipeX, SwipeFrom}); });
    actions_.push_back([this] { input_.PushPointerMove({SwipeX, SwipeFrom + 60}); });
    actions_.push_back([this] { input_.PushPointerMove({SwipeX, SwipeTo}); });
    actions_.push_back([this] { input_.PushPointerUp({SwipeX, SwipeTo}); });
    actions_.push_back([] {});
}

}  // namespace Veltro::Granulo::Testing
