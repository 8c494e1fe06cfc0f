/*
 * Drives a window that fades and scales under a ScaleWindowFader, and checks its alpha, scale and
 * event log at chosen moments of simulated time. The fixture creates the window in its
 * constructor, so the fade-in is already running when a test body starts. The tests then step the
 * clock to just before and exactly at a boundary to pin down when the state changes. Values needed
 * after a close are copied inside the Closed callback, while the window still exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "framework/ui/ScaleWindowFader.h"
#include "platform/engine/GameObject.h"
#include "platform/tweens/Ease.h"
#include "platform/ui/CanvasGroup.h"

namespace WindowTest {
namespace {

using Orvane::Ui::ScaleWindowFader;
using Orvane::Ui::WindowTemplate;
using ::testing::ElementsAre;

// One simulated step in seconds. Taking it off a deadline stops the clock a frame early: 0.5 -
// 1/120 is about 0.4917.
constexpr float Frame = 1.0f / 120.0f;

class ScaleFaderTest : public WindowFixture {
protected:
    ScaleFaderTest() {
        Register<SampleWindow>("Windows/Scaled", true);
        // The path must match the one registered above, because CreateWindow finds the template
        // through it.
        MakeCreator({WindowTemplate::Of<SampleWindow>("Windows/Scaled")});
        window = &creator->CreateWindow<SampleWindow>();
        // The cast gives null if the window carries another kind of fader, so the first test
        // asserts on it before Alpha() dereferences it.
        fader = dynamic_cast<ScaleWindowFader*>(window->Fader());
    }
    float Alpha() const { return fader->canvasGroup()->alpha(); }
    float Scale() const { return window->transform().localScale().x; }

    SampleWindow* window = nullptr;
    ScaleWindowFader* fader = nullptr;
};

TEST_F(ScaleFaderTest, DefaultsAppearAfterTheDelayAndFinishAtHalfASecond) {
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(fader->canvasGroup(), nullptr) << "added when it wakes";
    EXPECT_THAT(window->log, ElementsAre("Opening"));

    AdvanceTo(0.3 - Frame);
    EXPECT_EQ(Alpha(), 0.0f) << "invisible during the appear delay";
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    AdvanceTo(0.35);
    // 0.35 is halfway between 0.3, where the alpha starts to rise, and 0.4, where it reaches 1, so
    // the ease is evaluated at 0.5.
    EXPECT_NEAR(Alpha(), Engine::Ease::Evaluate(Engine::Ease::Default, 0.5f), 0.01f);
    EXPECT_GT(Scale(), 0.8f);
    AdvanceTo(0.4);
    EXPECT_EQ(Alpha(), 1.0f) << "fully visible at 0.4 s";
    AdvanceTo(0.5 - Frame);
    EXPECT_THAT(window->log, ElementsAre("Opening")) << "the scale-in still runs";
    AdvanceTo(0.5);
    EXPECT_THAT(window->log, ElementsAre("Opening", "Opened"));
    EXPECT_EQ(window->openedHooks, 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(window->IsHidden);
}

TEST_F(ScaleFaderTest, FadesOutToNinetyPercentOverFifteenHundredths) {
    AdvanceTo(0.6);
    Engine::Task<void> closed = window->CloseTask();
    // -1 is outside the expected values, so the checks fail if the Closed callback never runs.
    float alphaAtClose = -1, scaleAtClose = -1;
    std::vector<std::string> log;
    auto sub = window->Closed.Subscribe([&] {
        alphaAtClose = Alpha();
        scaleAtClose = Scale();
        log = window->log;
    });
    window->Close();
    EXPECT_EQ(Alpha(), 1.0f);
    // Half of the 0.15 s fade-out after closing at 0.6: 0.6 + 0.075 = 0.675.
    AdvanceTo(0.675);
    EXPECT_NEAR(Alpha(), 1.0f - Engine::Ease::Evaluate(Engine::Ease::Default, 0.5f), 0.01f);
    AdvanceTo(0.75 - Frame);
    EXPECT_FALSE(closed.IsCompleted());
    AdvanceTo(0.75);
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_EQ(alphaAtClose, 0.0f);
    EXPECT_FLOAT_EQ(scaleAtClose, 0.9f);
    EXPECT_THAT(log, ElementsAre("Opening", "Opened", "Closing", "Closed"));
}

TEST_F(ScaleFaderTest, ClosingWhileOpeningStopsTheFadeIn) {
    // Closing at 0.35 interrupts the opening, which needs 0.5 s. The 0.15 s fade-out then ends at
    // 0.5, the moment when an uninterrupted opening would have logged Opened.
    Advance(0.35);
    std::vector<std::string> log;
    auto sub = window->Closed.Subscribe([&] { log = window->log; });
    window->Close();
    AdvanceTo(0.5);
    EXPECT_THAT(log, ElementsAre("Opening", "Closing", "Closed"))
        << "the cut-short fade-in never reports the window opened";
}

TEST_F(ScaleFaderTest, ShowingAfterHideGrowsBackToFullSize) {
    Advance(0.6);
    window->Hide();
    // Longer than the 0.15 s fade-out, so the object is already inactive. The 0.6 s after Show
    // likewise outlasts the 0.5 s opening.
    Advance(0.2);
    EXPECT_FALSE(window->gameObject().activeSelf());
    window->Show();
    Advance(0.6);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Alpha(), 1.0f);
}

}  // namespace
}  // namespace WindowTest
