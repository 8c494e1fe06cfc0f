/*
 * Pins both conversions between decibels and linear gain, including their limits at silence and at
 * full level.
 */
#include "platform/audio/Decibels.h"

#include <gtest/gtest.h>

namespace {

using Engine::Decibels;

TEST(Decibels, ToLinear) {
    struct Case {
        float db, linear;
    };
    // Gain is 10^(dB / 20), so -79.9 dB still gives 1.0116e-4, while -80 dB drops straight to
    // zero.
    const Case cases[] = {
        {0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-40.0f, 0.01f},
        {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f}, {-200.0f, 0.0f},
        {6.0f, 1.0f},   {40.0f, 1.0f},  // no gain above 0 dB
    };
    for (const Case& c : cases) EXPECT_NEAR(Decibels::ToLinear(c.db), c.linear, 1e-5f) << c.db << " dB";
}

TEST(Decibels, FromLinearInvertsAndFloorsAtMin) {
    EXPECT_NEAR(Decibels::FromLinear(1.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Decibels::FromLinear(0.5f), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(Decibels::FromLinear(0.0f), Decibels::Min);
    // Zero and negative gains have no logarithm, so both take the floor.
    EXPECT_FLOAT_EQ(Decibels::FromLinear(-1.0f), Decibels::Min);
    for (float db : {-3.0f, -12.0f, -60.0f}) EXPECT_NEAR(Decibels::FromLinear(Decibels::ToLinear(db)), db, 1e-3f);
}

}  // namespace
