/*
 * Turns pointer events into moves and rotations of the falling block and into speed flags that
 * FieldUpdater holds. Initialize waits for LevelStarted; each level start replaces the
 * subscriptions and recomputes the column width, and OnLevelEnding drops them. A sideways drag is
 * not summed up step by step: the target column is startBlockXPosition_ plus the finger's distance
 * from origin_ in columns, so these two together anchor the drag.
 */
#include "game/field/input/GameInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/field/checkers/LevelSignals.h"

namespace Veltro::Granulo {

using Orvane::Input::Drag;
using Orvane::Input::Swipe;
using Orvane::Input::SwipeDirection;

GameInput::GameInput(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                     std::shared_ptr<FieldProvider> fieldProvider, std::shared_ptr<Engine::SignalBus> signalBus,
                     const Orvane::Input::CustomInputSettings& settings, std::shared_ptr<FieldUpdater> fieldUpdater,
                     std::shared_ptr<PauseController> pauseController, std::shared_ptr<const IGameScreen> screen,
                     std::shared_ptr<IInputBlockerTest> blockers)
    : inputProvider_(std::move(inputProvider)),
      fieldProvider_(std::move(fieldProvider)),
      signalBus_(std::move(signalBus)),
      settings_(settings),
      fieldUpdater_(std::move(fieldUpdater)),
      pauseController_(std::move(pauseController)),
      screen_(std::move(screen)),
      blockers_(std::move(blockers)) {}

GameInput::~GameInput() = default;

void GameInput::Initialize() {
    // The cosine can be compared directly with a component of a unit vector: 30 degrees give about
    // 0.87.
    swipeAngle_ = std::cos(settings_.swipeAngle * 0.017453292f);
    if (signalBus_) levelStarted_ = signalBus_->Subscribe<LevelStarted>([this] { OnLevelStarted(); });
}

void GameInput::OnLevelStarted() {
    swipeAngle_ = std::cos(settings_.swipeAngle * 0.017453292f);
    // Clearing first keeps a repeated start from handling each event twice, and lets go of the
    // former field.
    inputSubscriptions_.clear();
    fieldSubscriptions_.clear();
    auto& in = *inputProvider_;
    inputSubscriptions_.push_back(in.OnDrag().Subscribe([this](const Drag& d) { Dragged(d); }));
    inputSubscriptions_.push_back(in.OnDragStart().Subscribe([this](const Drag& d) { DragStarted(d); }));
    inputSubscriptions_.push_back(in.OnTap().Subscribe([this](Engine::Vector2 p) { Tap(p); }));
    inputSubscriptions_.push_back(in.OnSwipe().Subscribe([this](const Swipe& s) { SwipeDone(s); }));
    inputSubscriptions_.push_back(in.OnPointerUp().Subscribe([this](Engine::Vector2) { PointerUp(); }));
    inputSubscriptions_.push_back(in.OnPointerDown().Subscribe([this](Engine::Vector2) { PointerDown(); }));
    if (Field* field = CurrentField()) {
        fieldSubscriptions_.push_back(field->NewBlockSpawned.Subscribe([this](Block&) { NewBlock(); }));
        fieldSubscriptions_.push_back(
            field->LineWasCompleted.Subscribe([this](int, int) { fieldUpdater_->IsBlockSwipe = false; }));
    }
    CalculateConstants();
}

void GameInput::OnLevelEnding() {
    inputSubscriptions_.clear();
    fieldSubscriptions_.clear();
}

void GameInput::CalculateConstants() {
    const Field* field = CurrentField();
    lineSize_ = ColumnSize(screen_->Size(), field ? field->widthX : 1);
}

Field* GameInput::CurrentField() const { return fieldProvider_ ? fieldProvider_->Field.get() : nullptr; }

Block* GameInput::CurrentBlock() const {
    const Field* field = CurrentField();
    return field ? field->Block() : nullptr;
}

int GameInput::CurrentBlockXPosition() const {
    const Block* block = CurrentBlock();
    return block ? block->Index.x : 0;
}

void GameInput::PointerDown() {
    const Field* field = CurrentField();
    // Remembers which block was falling at the touch, without keeping it alive, for the check in
    // SwipeDone.
    fingerDownBlock_ = field ? field->BlockHandle() : nullptr;
    fieldUpdater_->IsBlockSlowDown = true;
}

void GameInput::PointerUp() {
    if (fieldUpdater_->IsBlockSlowDown) fieldUpdater_->ResetCurrentBlockTime();
    fieldUpdater_->IsBlockSlowDown = false;
    fieldUpdater_->IsBlockAdditionalSpeed = false;
}

void GameInput::NewBlock() {
    fieldUpdater_->IsBlockAdditionalSpeed = false;
    fieldUpdater_->IsBlockSwipe = false;
    // With the finger still down, the drag is anchored anew; otherwise the new block would jump by
    // the distance dragged for the last one.
    if (!inputProvider_->IsPressed()) return;
    origin_ = inputProvider_->PointerPosition();
    lastBlockXPosition_ = startBlockXPosition_ = CurrentBlockXPosition();
}

void GameInput::Tap(Engine::Vector2 position) {
    Field* field = CurrentField();
    if (!field || field->isPlayingCompletingAnimation) return;
    // Without a blocker test, taps count everywhere on the screen.
    if (blockers_ && blockers_->IsOverBlocker(position)) return;
    if (pauseController_->IsPaused() || !field->Block() || fieldUpdater_->IsBlockSwipe) return;
    field->RotateBlock();
}

void GameInput::SwipeDone(const Swipe& swipe) {
    const Field* field = CurrentField();
    if (!field || field->isPlayingCompletingAnimation || pauseController_->IsPaused()) return;
    if (swipe.Direction != SwipeDirection::Down) return;
    const auto& block = field->BlockHandle();
    // A swipe begun on an earlier block must not drop the one that has spawned since. If the
    // earlier block is gone, lock() gives null, which does not match either.
    if (!block || block != fingerDownBlock_.lock()) return;
    fieldUpdater_->IsBlockSwipe = true;
    BlockWasSwiped.Raise();
}

void GameInput::DragStarted(const Drag& drag) {
    if (!CurrentBlock()) return;
    origin_ = drag.CurrentPosition;
    lastBlockXPosition_ = startBlockXPosition_ = CurrentBlockXPosition();
}

void GameInput::Dragged(const Drag& drag) {
    // The block check here is what allows ProcessHorizontalInput to dereference field->Block().
    if (!CurrentBlock() || pauseController_->IsPaused() || fieldUpdater_->IsBlockSwipe) return;
    ProcessHorizontalInput(drag.CurrentPosition.x);
}

void GameInput::ProcessHorizontalInput(float x) {
    const Field* field = CurrentField();
    // Anchoring again while input is held back means the block does not jump once moves are
    // accepted.
    if (!field || field->isPlayingCompletingAnimation || !IsEnabled) return ResetDrag(x);

    const Engine::Vector2 along = inputProvider_->PointerPosition() - inputProvider_->PointerStartPosition();
    const float length = along.Magnitude();
    // A finger that has not moved gets a zero direction instead of a division by almost zero.
    const Engine::Vector2 d = length < 0.00001f ? Engine::Vector2{} : along / length;
    // While the gesture may still become a downward swipe, sideways movement is ignored. With
    // swipeAngle_ at 0.87, a d.y of -0.9 is steep enough and -0.5 is not.
    if (d.y <= -swipeAngle_ && inputProvider_->SwipeProcessor().IsInTimeThreshold()) return ResetDrag(x);

    if (std::abs(x - origin_.x) / lineSize_ < 0.5f) return;
    // With 40 pixels per column, a finger 90 pixels right of the origin and a start column of 3,
    // this is round(2.25) + 3 = 5.
    int target = Engine::Mathf::RoundToInt((x - origin_.x) / lineSize_) + startBlockXPosition_;
    const Block& block = *field->Block();
    // Index.x may be negative: side offsets of 1 and 2 in a field of 10 columns allow -1 to 7.
    const int low = -block.LeftSideOffset;
    const int high = field->widthX - 1 - block.RightSideOffset;
    const int bound = std::clamp(target, low, high);
    if (bound != target) {
        // The finger's present position now maps to the bound: moving back responds at once.
        origin_.x -= lineSize_ * static_cast<float>(bound - target);
        target = bound;
    }
    if (target != lastBlockXPosition_) MoveTo(target);
}

void GameInput::ProcessVerticalInput(float y) {
    constexpr float BoostShare = 0.02f;
    // On a screen 2000 pixels high the boost needs more than 40 pixels. Below that the origin is
    // moved to y, so small steps do not add up over several calls.
    if (origin_.y - y > screen_->Size().y * BoostShare) {
        fieldUpdater_->IsBlockAdditionalSpeed = true;
    } else {
        fieldUpdater_->IsBlockAdditionalSpeed = false;
        origin_.y = y;
    }
}

void GameInput::ResetDrag(float x) {
    origin_.x = x;
    lastBlockXPosition_ = startBlockXPosition_ = CurrentBlockXPosition();
}

void GameInput::MoveTo(int target) {
    const std::shared_ptr<FieldProvider> provider = fieldProvider_;
    // These local owners keep the field and the block alive through the loop, even if a move
    // replaces them.
    const std::shared_ptr<Field> field = provider->Field;
    if (!field || !field->Block()) return;
    const int n = target - field->Block()->Index.x;
    const int step = n < 0 ? -1 : 1;
    const std::shared_ptr<Block> moving = field->BlockHandle();
    for (int i = 0; i < std::abs(n); ++i) {
        // Going one column at a time stops the block at the first obstacle instead of letting it
        // pass through.
        if (!field->TryMoveBlockSideways(step)) break;
        // Once another block has taken over, the remaining steps do not apply to it.
        if (field->BlockHandle() != moving) break;
    }
    // Stores the column reached, not the one asked for, so a later drag event tries a stopped move
    // again.
    if (field->Block()) lastBlockXPosition_ = field->Block()->Index.x;
}

}  // namespace Veltro::Granulo
