/*
 * Declares a small state machine that owns its action subscriptions and reports each drag through
 * three events.
 */
#pragma once
#include <optional>

#include "framework/input/CustomInputSettings.h"
#include "framework/input/Drag.h"
#include "platform/core/Event.h"
#include "platform/input/CallbackList.h"

namespace Engine {
class InputSystem;
}

namespace Orvane::Input {

// Press, threshold and drag records: idle -> holding (press) -> dragging
// (threshold crossed) -> idle (release).
class DragProcessor {
public:
    DragProcessor(const CustomInputSettings& settings, Engine::InputSystem& input);
    // The action callbacks capture this, so a copy would leave them bound to the original object.
    DragProcessor(const DragProcessor&) = delete;
    DragProcessor& operator=(const DragProcessor&) = delete;

    Engine::Event<const Drag&> OnDragStart;
    Engine::Event<const Drag&> OnDrag;
    Engine::Event<const Drag&> OnDragEnd;

    bool IsHolding() const { return isHolding_; }
    bool IsDragStarted() const { return isDragStarted_; }

private:
    void Press();
    void Move(Engine::Vector2 position);
    void Release();

    CustomInputSettings settings_;
    Engine::InputSystem& input_;
    // Filled when the threshold is crossed and emptied by Release.
    std::optional<Drag> drag_;
    Engine::Vector2 startPosition_;
    bool isHolding_ = false;
    bool isDragStarted_ = false;
    // Declared last, so the handles are destroyed before the events and state their callbacks use.
    Engine::InputSubscription press_, release_, move_;
};

}  // namespace Orvane::Input
