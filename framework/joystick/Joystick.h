#pragma once
#include <memory>

#include "framework/input/IInputProvider.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/di/Container.h"

namespace Orvane::Input {

// A floating joystick over the drag events: the origin is where a drag starts and is
// pulled along when the finger goes farther than Size from it.
class Joystick {
public:
    static constexpr bool IsFloating = true;
    static constexpr float MinDistance = 1e-5f;

    using Inject = Engine::Di::Deps<IInputProvider>;
    explicit Joystick(std::shared_ptr<IInputProvider> inputProvider);
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    Engine::Event<> Started;
    Engine::Event<> Ended;
    // Direction x Distance / Size: length 0 to 1, zero inside Threshold.
    Engine::Event<Engine::Vector2> Dragged;

    // Pixels; set by the view.
    float Size = 100.0f;
    float Threshold = 0.0f;

    Engine::Vector2 StartPosition() const { return startPosition_; }
    Engine::Vector2 Position() const { return position_; }
    bool IsDragging() const { return isDragging_; }
    float Distance() const;
    // Unit vector from origin to knob; zero within Threshold.
    Engine::Vector2 Direction() const;

    // Ends a running drag, then stops listening.
    void Disable();
    // Listens again after a Disable.
    void Enable();

private:
    void Subscribe();
    void OnDragStart(const Drag& drag);
    void OnDrag(const Drag& drag);
    void OnDragEnd(const Drag& drag);

    std::shared_ptr<IInputProvider> inputProvider_;
    Engine::Vector2 startPosition_;
    Engine::Vector2 position_;
    bool isDragging_ = false;
    Engine::EventSubscription dragStart_, drag_, dragEnd_;
};

}  // namespace Orvane::Input
