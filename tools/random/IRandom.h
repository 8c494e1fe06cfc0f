/*
 * Declares a random source that can be seeded, saved and resumed: in FastRandom, a value read from
 * state() and later given to SetState continues the sequence from that point.
 */
#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace Veltro::Tools {

// A rotation as four components, not normalised by the generators.
struct Quaternion {
    // The defaults form the identity rotation.
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// A seedable random source with its own state.
class IRandom {
public:
    virtual ~IRandom() = default;

    virtual int seed() const = 0;
    virtual std::uint64_t state() const = 0;
    virtual void SetState(std::uint64_t value) = 0;
    virtual void InitState() = 0;
    virtual void InitState(int newSeed) = 0;
    // Argument types choose the overload, and only this one includes its upper bound: Range(0, 1)
    // takes the int form, which leaves 0 as the one result.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    virtual float value() = 0;
    virtual Engine::Vector3 insideUnitSphere() = 0;
    virtual Engine::Vector2 insideUnitCircle() = 0;
    virtual Quaternion rotation() = 0;
    virtual Engine::Color ColorHSV() = 0;
    virtual Engine::Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                   float valueMin, float valueMax, float alphaMin, float alphaMax) = 0;
};

}  // namespace Veltro::Tools
