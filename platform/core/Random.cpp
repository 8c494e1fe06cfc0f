/*
 * Keeps one process-wide xorshift state and derives integers and floats from its 32-bit outputs.
 * Integer and float draws advance the same state, so the numbers that follow a seed depend on the
 * order of calls.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace Engine {
namespace {

// xorshift128 seeded through a Mersenne-style scramble.
struct State {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
};

State MakeState(std::uint32_t seed) {
    State s;
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;
    return s;
}

State& Generator() {
    // The clock is read once, at the first use; InitState then replaces the whole state.
    static State state = MakeState(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return state;
}

std::uint32_t Next() {
    State& s = Generator();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator() = MakeState(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // This also keeps the divisor below above zero, and it draws no number.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because from -2147483648 to 2147483647 the span is 4294967295, too large for
    // an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) {
        const float t = minInclusive;
        minInclusive = maxInclusive;
        maxInclusive = t;
    }
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 23 bits over 2^23 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

}  // namespace Engine
