/*
 * Feeds the float conversions values at and beyond the limits of their target type, where a plain
 * cast would be undefined, and expects the nearest limit, or zero for NaN.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Engine;

TEST(Mathf, IntConversionsSaturateOutsideIntsRange) {
    constexpr int Max = std::numeric_limits<int>::max(), Min = std::numeric_limits<int>::min();
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Halves round to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Floor and ceil differ
    // by sign: -2.5 gives -3 and -2.
    const struct {
        float in;
        int round, floor, ceil;
    } cases[] = {
        {2.5f, 2, 2, 3},
        {-2.5f, -2, -3, -2},
        {3.5f, 4, 3, 4},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // the largest float below 2^31
        {2147483648.0f, Max, Max, Max},
        {1e20f, Max, Max, Max},
        {-2147483648.0f, Min, Min, Min},
        {-1e20f, Min, Min, Min},
        {inf, Max, Max, Max},
        {-inf, Min, Min, Min},
        {nan, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    }
}

TEST(Color32, BytesOfChannelsOutsideZeroToOne) {
    // 0.5 times 255 is 127.5, so 128 shows that the result is rounded and not cut off.
    EXPECT_EQ(Color32::ToByte(0.5f), 128);
    EXPECT_EQ(Color32::ToByte(-3.0f), 0);
    EXPECT_EQ(Color32::ToByte(7.0f), 255);
    EXPECT_EQ(Color32::ToByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Color32::ToByte(std::numeric_limits<float>::infinity()), 255);
}

}  // namespace
