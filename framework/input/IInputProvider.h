#pragma once
#include "framework/input/Drag.h"
#include "framework/input/Swipe.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Orvane::Input {

// Whether the drag begun last is still young enough to be a swipe.
class ISwipeTimer {
public:
    virtual ~ISwipeTimer() = default;
    virtual bool IsInTimeThreshold() const = 0;
};

// The game's pointer: gesture events in screen pixels (bottom-left origin),
// the pointer's state, and the switch that turns it all on and off.
// Subscriptions end with the returned handles.
class IInputProvider {
public:
    virtual ~IInputProvider() = default;

    virtual Engine::Event<Engine::Vector2>& OnTap() = 0;
    virtual Engine::Event<Engine::Vector2>& OnPointerDown() = 0;
    virtual Engine::Event<Engine::Vector2>& OnPointerMove() = 0;
    virtual Engine::Event<Engine::Vector2>& OnPointerUp() = 0;
    virtual Engine::Event<const Drag&>& OnDragStart() = 0;
    virtual Engine::Event<const Drag&>& OnDrag() = 0;
    virtual Engine::Event<const Drag&>& OnDragEnd() = 0;
    virtual Engine::Event<const Swipe&>& OnSwipe() = 0;

    // Read live from the input system.
    virtual Engine::Vector2 PointerPosition() const = 0;
    // Where the last accepted press was.
    virtual Engine::Vector2 PointerStartPosition() const = 0;
    // Between an accepted press and its release.
    virtual bool IsPressed() const = 0;
    virtual const ISwipeTimer& SwipeProcessor() const = 0;

    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

}  // namespace Orvane::Input
