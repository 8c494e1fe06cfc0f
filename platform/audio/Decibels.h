#pragma once

namespace Engine {

// Mixer volumes in decibels: linear = 10^(dB / 20); Min and below is silence.
// Gains above 0 dB are clamped to 1 (the mixer cannot amplify).
struct Decibels {
    static constexpr float Min = -80.0f;

    static float ToLinear(float decibels);
    // 0 (or less) gives Min.
    static float FromLinear(float linear);
};

}  // namespace Engine
