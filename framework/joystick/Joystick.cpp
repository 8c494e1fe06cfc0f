/*
 * Turns drag events into a joystick vector. A drag start puts origin and knob on one point; each
 * step moves the knob, pulls the origin along if needed and raises Dragged. Disable and Enable
 * drop and renew the subscriptions.
 */
#include "framework/joystick/Joystick.h"

#include <cmath>

namespace Orvane::Input {

Joystick::Joystick(std::shared_ptr<IInputProvider> inputProvider) : inputProvider_(std::move(inputProvider)) {
    Subscribe();
}

void Joystick::Subscribe() {
    dragStart_ = inputProvider_->OnDragStart().Subscribe([this](const Drag& d) { OnDragStart(d); });
    drag_ = inputProvider_->OnDrag().Subscribe([this](const Drag& d) { OnDrag(d); });
    dragEnd_ = inputProvider_->OnDragEnd().Subscribe([this](const Drag& d) { OnDragEnd(d); });
}

float Joystick::Distance() const { return Engine::Vector2::Distance(position_, startPosition_); }

Engine::Vector2 Joystick::Direction() const {
    const float distance = Distance();
    // MinDistance keeps the division below away from zero when Threshold is 0.
    if (distance <= Threshold || distance <= MinDistance) return {};
    const Engine::Vector2 offset = position_ - startPosition_;
    return {offset.x / distance, offset.y / distance};
}

void Joystick::Disable() {
    // Once unsubscribed, the drag's own end would not arrive, so Ended is raised here.
    if (isDragging_) {
        isDragging_ = false;
        Ended.Raise();
    }
    dragStart_.Reset();
    drag_.Reset();
    dragEnd_.Reset();
}

void Joystick::Enable() {
    // A live handle means already listening, so a second Enable does not subscribe twice.
    if (!dragStart_) Subscribe();
}

void Joystick::OnDragStart(const Drag& drag) {
    isDragging_ = true;
    startPosition_ = position_ = drag.StartPosition;
    Started.Raise();
}

void Joystick::OnDrag(const Drag& drag) {
    position_ = drag.CurrentPosition;
    const float distance = Distance();
    if (distance > Size) {
        const Engine::Vector2 offset = position_ - startPosition_;
        // With Size 100 and distance 150 the pull is 50 / 150, which moves the origin 50 pixels
        // and leaves 100.
        const float pull = (distance - Size) / distance;
        startPosition_ = {startPosition_.x + offset.x * pull, startPosition_.y + offset.y * pull};
    }
    const Engine::Vector2 direction = Direction();
    // Distance is taken again because the origin may have moved; the old value could give a length
    // above 1.
    const float scale = Size > 0.0f ? Distance() / Size : 0.0f;
    Dragged.Raise({direction.x * scale, direction.y * scale});
}

void Joystick::OnDragEnd(const Drag&) {
    isDragging_ = false;
    Ended.Raise();
}

}  // namespace Orvane::Input
