/*
 * Produces numbers, vectors, rotations and colours from one multiplicative generator. The drawing
 * methods all take their samples from InternalSample, which steps the shared state, so results
 * depend on the number and order of earlier calls. InitState sets the state from a seed, and the
 * same seed followed by the same calls repeats the same values.
 */
#include "tools/random/FastRandom.h"

#include <algorithm>
#include <cmath>

#include "tools/random/RandomSeed.h"

namespace Veltro::Tools {

FastRandom& FastRandom::Instance() {
    static FastRandom instance(RandomSeed::Crypto());
    return instance;
}

FastRandom::FastRandom() { InitState(RandomSeed::Crypto()); }

FastRandom::FastRandom(int seed) { InitState(seed); }

void FastRandom::InitState() { InitState(RandomSeed::Crypto()); }

void FastRandom::InitState(int newSeed) {
    // A zero state would stay zero at every step, so seed 0 is replaced by 1 and both give the
    // same sequence.
    const int s = newSeed == 0 ? 1 : newSeed;
    seed_ = s;
    // The cast to 32 unsigned bits comes first, so a negative seed is not sign-extended: -1
    // becomes 4294967295, which leaves state 1.
    state_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(s)) % Modulus;
}

double FastRandom::InternalSample() {
    const double u = static_cast<double>(state_) * ModulusReciprocal;
    // With the state below Modulus the product stays under 2^62 and cannot overflow 64 bits.
    state_ = (state_ * Multiplier) % Modulus;
    return u;
}

// Narrowing to float can round the highest samples up to exactly 1.
float FastRandom::value() { return static_cast<float>(InternalSample()); }

float FastRandom::Range(float minInclusive, float maxInclusive) {
    const float span = maxInclusive - minInclusive;
    return static_cast<float>(static_cast<double>(minInclusive) + InternalSample() * static_cast<double>(span));
}

int FastRandom::Range(int minInclusive, int maxExclusive) {
    const int span = maxExclusive - minInclusive;
    // The cast drops the fraction: for Range(3, 7) a sample of 0.6 gives 5.4 and so 5. Equal
    // bounds return that bound but still step the state.
    return static_cast<int>(static_cast<double>(minInclusive) + InternalSample() * static_cast<double>(span));
}

Engine::Vector3 FastRandom::insideUnitSphere() {
    const double x = 2.0 * InternalSample() - 1.0;
    const double y = 2.0 * InternalSample() - 1.0;
    const double z = 2.0 * InternalSample() - 1.0;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Engine::Vector2 FastRandom::insideUnitCircle() {
    const double x = 2.0 * InternalSample() - 1.0;
    const double y = 2.0 * InternalSample() - 1.0;
    return {static_cast<float>(x), static_cast<float>(y)};
}

Quaternion FastRandom::rotation() {
    const double x = 2.0 * InternalSample() - 1.0;
    const double y = 2.0 * InternalSample() - 1.0;
    const double z = 2.0 * InternalSample() - 1.0;
    const double w = InternalSample();
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Engine::Color FastRandom::ColorHSV() {
    // Separate statements fix the draw order, which function arguments would leave unspecified.
    // Both ColorHSV overloads step the state four times.
    const float h = std::min(static_cast<float>(InternalSample()), 1.0f);
    const float s = std::min(static_cast<float>(InternalSample()), 1.0f);
    const float v = std::min(static_cast<float>(InternalSample()), 1.0f);
    InternalSample();  // drawn, not used
    return HsvToRgb(h, s, v);
}

Engine::Color FastRandom::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                   float valueMin, float valueMax, float alphaMin, float alphaMax) {
    auto lerp = [this](float lo, float hi) {
        const float t = std::min(static_cast<float>(InternalSample()), 1.0f);
        return lo + (hi - lo) * t;
    };
    const float h = lerp(hueMin, hueMax);
    const float s = lerp(saturationMin, saturationMax);
    const float v = lerp(valueMin, valueMax);
    const float a = lerp(alphaMin, alphaMax);
    Engine::Color c = HsvToRgb(h, s, v);
    c.a = a;
    return c;
}

Engine::Color HsvToRgb(float hue, float saturation, float value) {
    if (saturation == 0.0f) return {value, value, value, 1.0f};
    // Only the fraction of the hue counts, so 1.25 equals 0.25. That gives h = 1.5, sector 1 and f
    // = 0.5; with full saturation and value the colour is (0.5, 1, 0).
    const float h = (hue - std::floor(hue)) * 6.0f;
    // A tiny negative hue can round to h = 6; the remainder brings it back to sector 0.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
        case 0: return {value, t, p, 1.0f};
        case 1: return {q, value, p, 1.0f};
        case 2: return {p, value, t, 1.0f};
        case 3: return {p, q, value, 1.0f};
        case 4: return {t, p, value, 1.0f};
        default: return {value, p, q, 1.0f};
    }
}

}  // namespace Veltro::Tools
