#pragma once
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Veltro::Tools {

// What the pointing hands read of the player's pointer (screen pixels, bottom-left origin).
class IHandInput {
public:
    virtual ~IHandInput() = default;
    virtual bool IsPressed() const = 0;
    virtual Engine::Vector2 PointerPosition() const = 0;
    virtual Engine::Event<Engine::Vector2>& OnPointerDown() = 0;
    virtual Engine::Event<Engine::Vector2>& OnPointerUp() = 0;
};

}  // namespace Veltro::Tools
