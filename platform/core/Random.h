#pragma once
#include <cstdint>

namespace Engine {

// The engine's global random generator, for the main thread. Seeded from --seed,
// else from the clock at start.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); an empty range gives minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]; a reversed range is swapped.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float value();
};

}  // namespace Engine
