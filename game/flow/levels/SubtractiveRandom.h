#pragma once
#include <array>
#include <cstdint>

namespace Veltro::LevelBased {

// Knuth's subtractive generator in its classic seeded form, so that a seed gives the
// level order the level designers saw.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int seed);
    // Uniform in [0, 1).
    double Sample();
    // Uniform in [minValue, maxValue); minValue when the range is empty.
    int Next(int minValue, int maxValue);

private:
    std::int32_t InternalSample();

    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace Veltro::LevelBased
