/*
 * Checks that buttons and toggles give a click and a buzz when pressed. A scripted run counts both
 * and sees each stop once its switch is off. The other tests run the composed game in process: one
 * goes through home and the windows opened from it, looking for controls without a TapSound and
 * counting the click of each closing press, and the last does the same count for the offline
 * popup's retry button.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/root/UiQueries.h"
#include "framework/feedbacks/PlayedSounds.h"
#include "framework/feedbacks/TapFeedback.h"
#include "framework/ui/Window.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "tests/app/root/support/ComposedGame.h"
#include "tests/app/root/support/GranuloRun.h"

namespace Veltro::Granulo::Testing {
namespace {

using ::Granulo::Testing::GranuloRun;
using ::Granulo::Testing::RunResult;

TEST(TapFeedbackFlow, PressingButtonsClicksAndBuzzesUntilTheirSwitchIsOff) {
    GranuloRun game("TapClicks");
    // Home's gear and the window's close click and buzz; each switch turns its feedback off
    // before its own tap, and from then on that feedback stays quiet.
    const RunResult run = game.Run({.frames = 840,
                                    .script = "3.0 press Settings\n3.5 press Close\n4.0 press Settings\n"
                                              "4.5 press SoundSwitch\n5.0 press Close\n5.5 press Settings\n"
                                              "6.0 press VibrationSwitch\n"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["settings"]["sound"], false);
    EXPECT_EQ(run.state["settings"]["vibration"], false);
    // The presses at 3.0, 3.5 and 4.0 click; SoundSwitch at 4.5 is already silent. Buzzing goes on
    // through 4.5, 5.0 and 5.5, which makes 6, and VibrationSwitch at 6.0 adds none.
    EXPECT_EQ(run.state["audio"]["heard"]["click"], 3) << run.state["audio"].dump();
    EXPECT_EQ(run.state["haptics"]["played"], 6);
}

// The buttons and toggles of the shown windows, and those of them without tap feedback.
struct Controls {
    int shown = 0;
    std::vector<std::string> silent;
};

// Controls outside a Window are skipped. Names are gathered, not just counted, so that a failed
// check prints which controls lack the sound.
Controls ShownControls() {
    Controls controls;
    for (Engine::GameObject* object : ShownObjects()) {
        if (!object->GetComponentInParent<Orvane::Ui::Window>()) continue;
        if (!object->GetComponent<Engine::Ui::Button>() && !object->GetComponent<Engine::Ui::Toggle>()) continue;
        ++controls.shown;
        if (!object->GetComponent<Orvane::Feedbacks::TapSound>()) controls.silent.push_back(object->name());
    }
    return controls;
}

TEST_F(ComposedGame, EveryShownButtonAndToggleOfTheWindowsTaps) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 6));
    Controls home = ShownControls();
    // A lower bound, because an empty list of controls would pass the next check without testing
    // anything.
    EXPECT_GE(home.shown, 6);
    EXPECT_THAT(home.silent, ::testing::IsEmpty());
    struct Visit {
        const char* opener;
        const char* closer;
    };
    for (const Visit& visit : {Visit{"Settings", "Close"}, Visit{"CoinsStore", "CloseButton"},
                               Visit{"LivesStore", "CloseButton"}}) {
        SCOPED_TRACE(visit.opener);
        RunSeconds(0.5);
        ASSERT_TRUE(PressWhenShown(visit.opener));
        RunSeconds(0.6);
        Controls open = ShownControls();
        // More controls than on home alone shows that the opened window's own are among those
        // checked.
        EXPECT_GT(open.shown, home.shown);
        EXPECT_THAT(open.silent, ::testing::IsEmpty());
        // Read after the opening press, so the difference is the closing press alone; exactly one
        // more also rules out a double click.
        const int before = Project().Resolve<Orvane::Feedbacks::PlayedSounds>()->Count("click");
        ASSERT_TRUE(PressWhenShown(visit.closer));
        EXPECT_EQ(Project().Resolve<Orvane::Feedbacks::PlayedSounds>()->Count("click"), before + 1);
    }
}

TEST_F(ComposedGame, TheConnectionPopupsRetryTapsToo) {
    // Set before Start, so that the game meets the missing network while loading and shows the
    // popup.
    network_->SetOnline(false);
    Start();
    ASSERT_TRUE(RunUntil([&] { return IsOpen("CheckConnectionPopup"); }, 6));
    auto played = Project().Resolve<Orvane::Feedbacks::PlayedSounds>();
    const int before = played->Count("click");
    ASSERT_TRUE(PressWhenShown("RetryButton"));
    EXPECT_EQ(played->Count("click"), before + 1);
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
