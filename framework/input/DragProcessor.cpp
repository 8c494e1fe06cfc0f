/*
 * Turns hold and pointer-move actions into drag events. A press stores the start point, moves are
 * measured against it until they reach the threshold, and later moves raise OnDrag with a record
 * built from the previous one. Release ends the drag and returns to idle.
 */
#include "framework/input/DragProcessor.h"

#include "platform/input/InputSystem.h"

namespace Orvane::Input {

DragProcessor::DragProcessor(const CustomInputSettings& settings, Engine::InputSystem& input)
    : settings_(settings), input_(input) {
    press_ = input.hold().OnPerformed([this](const Engine::InputActionContext&) { Press(); });
    release_ = input.hold().OnCanceled([this](const Engine::InputActionContext&) { Release(); });
    move_ = input.pointerMove().OnPerformed([this](const Engine::InputActionContext& c) { Move(c.ReadValue()); });
}

void DragProcessor::Press() {
    startPosition_ = input_.PointerPosition();
    isHolding_ = true;
}

void DragProcessor::Move(Engine::Vector2 position) {
    if (!isHolding_) return;
    if (isDragStarted_) {
        drag_.emplace(drag_->StartPosition, drag_->CurrentPosition, position);
        OnDrag.Raise(*drag_);
        return;
    }
    const Engine::Vector2 d = position - startPosition_;
    // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
    // = 100 and starts the drag.
    if (d.x * d.x + d.y * d.y < settings_.dragThreshold * settings_.dragThreshold) return;
    isDragStarted_ = true;
    drag_.emplace(position, startPosition_, startPosition_);
    const Drag first = *drag_;
    OnDragStart.Raise(first);
}

void DragProcessor::Release() {
    const bool started = isDragStarted_ && drag_;
    // Cleared before OnDragEnd is raised, so handlers already see IsHolding() as false.
    isHolding_ = false;
    isDragStarted_ = false;
    if (!started) {
        drag_.reset();
        return;
    }
    const Drag last(drag_->StartPosition, drag_->CurrentPosition, input_.PointerPosition());
    drag_.reset();
    OnDragEnd.Raise(last);
}

}  // namespace Orvane::Input
