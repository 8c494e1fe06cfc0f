/*
 * Measures how far a drag has turned around a point, as the signed angle between the directions
 * from that point to two drag positions, and formats a drag as text.
 */
#include "framework/input/Drag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Orvane::Input {
namespace {

std::string Text(Engine::Vector2 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buffer;
}

}  // namespace

float SignedAngle(Engine::Vector2 from, Engine::Vector2 to) {
    const double lengths = std::sqrt(static_cast<double>(from.x) * from.x + static_cast<double>(from.y) * from.y) *
                           std::sqrt(static_cast<double>(to.x) * to.x + static_cast<double>(to.y) * to.y);
    // A position on the pivot itself has no direction, and dividing by its length would fail.
    if (lengths < 1e-15) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const double cosine = std::clamp((static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y) / lengths,
                                     -1.0, 1.0);
    const float angle = static_cast<float>(std::acos(cosine)) * 57.29578f;
    // The cross product gives the side: (1, 0) to (0, 1) yields 90 and the reverse -90. Opposite
    // vectors give 0, hence +180.
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

// Stays within 180 degrees either way, so a turn of 200 reads as -160.
float Drag::GetOverallRotation(Engine::Vector2 point) const {
    return SignedAngle(StartPosition - point, CurrentPosition - point);
}

float Drag::GetDeltaRotation(Engine::Vector2 point) const {
    return SignedAngle(PreviousPosition - point, CurrentPosition - point);
}

std::string Drag::ToString() const {
    return "(DragInfo) Start position: " + Text(StartPosition) + ", Previous position: " + Text(PreviousPosition) +
           ", Current position: " + Text(CurrentPosition) + ", Delta: " + Text(Delta) +
           ", Overall delta: " + Text(OverallDelta());
}

}  // namespace Orvane::Input
