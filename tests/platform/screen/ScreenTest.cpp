/*
 * Checks how Screen derives its safe area from its size, a simulated notch or an explicit
 * rectangle; the state is static, so the fixture resets it before and after each test.
 */
#include "platform/screen/Screen.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::Screen;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, WholeScreenIsSafeByDefault) {
    Screen::SetSize(1000, 2000);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1000, 2000}));
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::Portrait);
}

TEST_F(ScreenTest, SimulatedNotchFollowsResize) {
    Screen::SetSize(1000, 2000);
    Screen::SimulateNotch(0.06f, 0.03f);
    // Both fractions apply to the height: 0.03 of 2000 gives y 60, and 0.06 takes another 120.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 1000, 2000 - 60 - 120}));
    Screen::SetSize(500, 1000);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 30, 500, 1000 - 30 - 60}));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 500, 1000}));
}

TEST_F(ScreenTest, ExplicitSafeAreaIsKept) {
    Screen::SetSafeArea({10, 20, 300, 400});
    Screen::SetSize(640, 480);
    EXPECT_EQ(Screen::safeArea(), (Rect{10, 20, 300, 400}));
}

}  // namespace
