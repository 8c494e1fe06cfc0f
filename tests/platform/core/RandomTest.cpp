/*
 * Draws from one static generator whose state is shared by the tests, so a test that needs a known
 * sequence seeds it first. Integer ranges leave out their upper end, while float ranges may return
 * both ends and accept them in reverse order.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using Engine::Random;

// Mixes the three kinds of draw so that a repeated sequence proves each one takes its numbers from
// the seeded state.
std::vector<float> Draws(std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 16; ++i) {
        out.push_back(Random::value());
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-3.0f, 3.0f));
    }
    return out;
}

TEST(Random, RepeatsForASeed) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    EXPECT_EQ(Draws(0), Draws(0));
}

TEST(Random, IntRangeExcludesItsMaximum) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // With 2000 draws over five values, missing one by chance is practically impossible, so a gap
    // means the range is wrong.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(5, 6), 5);
    // The widest range does not overflow.
    for (int i = 0; i < 100; ++i) (void)Random::Range(INT_MIN, INT_MAX);
}

TEST(Random, EmptyIntRangeGivesTheMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatDrawsStayWithinTheirInclusiveEnds) {
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(2.5f, 4.0f);
        ASSERT_GE(r, 2.5f);
        ASSERT_LE(r, 4.0f);
        // The ends are given high to low, and results must still lie between -1 and 1.
        const float reversed = Random::Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
