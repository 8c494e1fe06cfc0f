/*
 * A seeded subtractive generator: the constructor fills and mixes a table of 55 values, and each
 * sample subtracts two entries and stores the result back. The same seed thus repeats the same
 * sequence.
 */
#include "game/flow/levels/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>

namespace Veltro::LevelBased {

namespace {
constexpr std::int32_t Big = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t SeedConstant = 161803398;
}  // namespace

SubtractiveRandom::SubtractiveRandom(int seed) {
    // The smallest int has no positive counterpart, so abs can't be used on it.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? Big : std::abs(seed);
    std::int32_t mj = SeedConstant - subtraction;
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each slot from 1 to 54
        // once.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += Big;
        mj = seedArray_[ii];
    }
    for (int pass = 1; pass < 5; ++pass) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] -= seedArray_[1 + (i + 30) % 55];
            if (seedArray_[i] < 0) seedArray_[i] += Big;
        }
    }
}

std::int32_t SubtractiveRandom::InternalSample() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    std::int32_t value = seedArray_[inext_] - seedArray_[inextp_];
    // Keeps the result below Big, and so Sample below 1.
    if (value == Big) --value;
    if (value < 0) value += Big;
    seedArray_[inext_] = value;
    return value;
}

double SubtractiveRandom::Sample() { return InternalSample() * (1.0 / Big); }

int SubtractiveRandom::Next(int minValue, int maxValue) {
    // Widened first because the difference of two ints can overflow. maxValue is excluded: a
    // sample of 0.5 over 0 to 3 gives 1.
    const long long range = static_cast<long long>(maxValue) - minValue;
    return static_cast<int>(static_cast<long long>(Sample() * static_cast<double>(range)) + minValue);
}

}  // namespace Veltro::LevelBased
