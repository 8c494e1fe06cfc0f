#pragma once
#include <cstdint>

#include "tools/random/IRandom.h"

namespace Veltro::Tools {

// Lehmer generator modulo 2^31 - 1. Each draw takes its sample from the state
// before the step.
class FastRandom final : public IRandom {
public:
    static constexpr std::uint64_t Modulus = 2147483647u;
    static constexpr std::uint64_t Multiplier = 1132489760u;
    static constexpr double ModulusReciprocal = 4.656612875245797e-10;

    // Shared generator, seeded from the cryptographic source on first use.
    static FastRandom& Instance();

    FastRandom();
    explicit FastRandom(int seed);

    int seed() const override { return seed_; }
    std::uint64_t state() const override { return state_; }
    void SetState(std::uint64_t value) override { state_ = value; }
    void InitState() override;
    void InitState(int newSeed) override;

    float Range(float minInclusive, float maxInclusive) override;
    int Range(int minInclusive, int maxExclusive) override;
    float value() override;
    Engine::Vector3 insideUnitSphere() override;
    Engine::Vector2 insideUnitCircle() override;
    Quaternion rotation() override;
    Engine::Color ColorHSV() override;
    Engine::Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                           float valueMin, float valueMax, float alphaMin, float alphaMax) override;

private:
    double InternalSample();

    int seed_ = 1;
    std::uint64_t state_ = 1;
};

// HSV to RGB; values above 1 are kept.
Engine::Color HsvToRgb(float hue, float saturation, float value);

}  // namespace Veltro::Tools
