#pragma once
#include <string>

#include "platform/core/Math.h"

namespace Orvane::Input {

// One step of a drag in screen pixels. The first record of a drag has the
// threshold point as start and the press point as previous and current.
class Drag {
public:
    Drag(Engine::Vector2 start, Engine::Vector2 previous, Engine::Vector2 current)
        : StartPosition(start), PreviousPosition(previous), CurrentPosition(current), Delta(current - previous) {}

    Engine::Vector2 OverallDelta() const { return CurrentPosition - StartPosition; }
    // Signed degrees, counter-clockwise positive, around point.
    float GetOverallRotation(Engine::Vector2 point) const;
    float GetDeltaRotation(Engine::Vector2 point) const;
    std::string ToString() const;

    Engine::Vector2 StartPosition;
    Engine::Vector2 PreviousPosition;
    Engine::Vector2 CurrentPosition;
    Engine::Vector2 Delta;
};

// Signed angle in degrees from one vector to another; 0 for near-zero vectors.
float SignedAngle(Engine::Vector2 from, Engine::Vector2 to);

}  // namespace Orvane::Input
