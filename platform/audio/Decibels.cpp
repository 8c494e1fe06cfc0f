/*
 * Converts volumes between decibels and linear gain, treating Min as silence both ways.
 */
#include "platform/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Decibels::ToLinear(float decibels) {
    if (!(decibels > Min)) return 0.0f;  // NaN is silence too
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

float Decibels::FromLinear(float linear) {
    // 0.0001 for -80 dB; NaN fails the comparison and gives Min.
    const float floor = std::pow(10.0f, Min / 20.0f);
    if (!(linear > floor)) return Min;
    return 20.0f * std::log10(linear);
}

}  // namespace Engine
