/*
 * Tests the schedule that says which mode each overall level belongs to, and the controller that
 * turns the modes' separate level counters into that overall number. The fixture joins fake modes
 * to a real modes controller, so tests set the counters and read back totals, neighbouring levels
 * and mode switches. The progress view tests add an engine app and show the same numbers as a bar.
 * Schedules are filled as sets first and expanded by SetupOrderLists before they are queried.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModesTestSupport.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModeSwitchingProgressView.h"
#include "game/flow/modes/ModesOrderController.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/settings/Settings.h"
#include "tools/ui/ProgressBar.h"

namespace Veltro::Modes {
namespace {

using Testing::FakeLevels;
using Testing::FakeMode;
// G is missing from the example schedule on purpose of the lookups: it stands for a mode with no
// level to find.
constexpr GameModeType A = GameModeType::Alpha, B = GameModeType::Beta, G = GameModeType::Gamma;

// Tutorial {Alpha, 3}, {Beta, 1}; main {Alpha, 3}, {Beta, 3}.
std::shared_ptr<ScheduledModeSwitchingSettings> ExampleSchedule() {
    auto s = std::make_shared<ScheduledModeSwitchingSettings>();
    s->tutorialsSwitchingSets = {{A, 3}, {B, 1}};
    s->mainSwitchingSets = {{A, 3}, {B, 3}};
    // Expands the sets into one entry per level, here A A A B for the tutorials and A A A B B B
    // for the main part, so it has to follow both assignments.
    s->SetupOrderLists();
    return s;
}

class ModesOrderTest : public ::testing::Test {
protected:
    // Derived fixtures pass their own schedule here. Modes are created in the order Alpha, Beta,
    // Gamma, which SetLevels and the tests rely on when they index them.
    explicit ModesOrderTest(std::shared_ptr<ScheduledModeSwitchingSettings> s = ExampleSchedule()) : schedule(s) {
        for (GameModeType t : {A, B, G}) modes.push_back(std::make_shared<FakeMode>(t, std::make_shared<FakeLevels>()));
        bus->DeclareSignal<SwitchedMode>();
        // The iterator pair converts the fake modes to the base type the controller takes. Both
        // vectors share the same objects, so a counter set by a test is seen by the controller.
        controller = std::make_shared<GameModesController>(
            std::vector<std::shared_ptr<GameMode>>(modes.begin(), modes.end()), bus);
        controller->Initialize();
        order = std::make_shared<ModesOrderController>(schedule, controller);
    }
    void SetLevels(int alpha, int beta, int gamma) {
        modes[0]->Levels().Set(alpha);
        modes[1]->Levels().Set(beta);
        modes[2]->Levels().Set(gamma);
    }

    std::shared_ptr<ScheduledModeSwitchingSettings> schedule;
    std::vector<std::shared_ptr<FakeMode>> modes;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<GameModesController> controller;
    std::shared_ptr<ModesOrderController> order;
};

TEST_F(ModesOrderTest, ScheduledModeForTotalLevels) {
    // Levels 1 to 4 are the tutorials, 5 to 10 the main part, and 11 starts the main part again:
    // (11 - 4 - 1) % 6 = 0, so Alpha.
    const GameModeType expected[] = {A, A, A, B, A, A, A, B, B, B, A, A, A, B};
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(schedule->GetModeTypeBy(n), expected[n - 1]) << "total level " << n;
}

// Every mode counts from 1, so a new game sums to 3 and must still be total level 1: 3 - 3 + 1.
// With 4, 2 and 1 the total is 7 - 3 + 1 = 5.
TEST_F(ModesOrderTest, TotalLevelIsTheSumOfCurrentLevelsMinusModesPlusOne) {
    EXPECT_EQ(order->GetTotalCurrentLevel(), 1);
    EXPECT_EQ(order->GetCurrentModeType(), A);
    SetLevels(4, 2, 1);
    EXPECT_EQ(order->GetTotalCurrentLevel(), 5);
    EXPECT_EQ(order->GetCurrentModeType(), A);

    modes[0]->Levels().MoveToNext();
    EXPECT_EQ(order->GetTotalPendingLevel(), 6);
    EXPECT_EQ(order->GetTotalCurrentLevel(), 5) << "until the pending level is applied";
    modes[0]->Levels().ApplyPendingLevel();
    EXPECT_EQ(order->GetTotalCurrentLevel(), 6);
}

// From total 5, Beta's neighbours are the tutorial at 4 and the main run starting at 8. The next
// level is searched strictly after the current one, while the previous search includes it. -1
// means that no such level exists.
TEST_F(ModesOrderTest, NextAndPreviousLevelsOfAMode) {
    SetLevels(4, 2, 1);  // total 5
    EXPECT_EQ(order->NextLevelWith(B), 8);
    EXPECT_EQ(order->NextLevelWith(A), 6);
    EXPECT_EQ(order->PreviousLevelWith(B), 4);
    EXPECT_EQ(order->PreviousLevelWith(A), 5) << "the current level counts";
    EXPECT_EQ(order->NextLevelWith(G), -1);
    EXPECT_EQ(order->PreviousLevelWith(G), -1);
    SetLevels(1, 1, 1);
    EXPECT_EQ(order->PreviousLevelWith(B), -1) << "never below level 1";
}

// Level 8 has seven levels before it: six Alpha (1-3 and 5-7) and one Beta (4). Each counter
// becomes its count plus one, giving 7, 2 and 1, whatever it held before.
TEST_F(ModesOrderTest, MoveToLevelResetsEveryModeToMatchTheSchedule) {
    SetLevels(9, 9, 9);
    order->MoveToLevel(8);
    EXPECT_EQ(modes[0]->Levels().current, 7);
    EXPECT_EQ(modes[1]->Levels().current, 2);
    EXPECT_EQ(modes[2]->Levels().current, 1);
    EXPECT_EQ(order->GetTotalCurrentLevel(), 8);
    order->MoveToLevel(1);
    for (auto& mode : modes) EXPECT_EQ(mode->Levels().current, 1);
}

// The decision uses the pending total. With the fakes nothing needs a frame, so the switch has
// finished when the call returns.
TEST_F(ModesOrderTest, MoveToNextSwitchesOnlyWhenThePendingLevelBelongsToAnotherMode) {
    std::vector<SwitchedMode> switches;
    auto sub = bus->Subscribe<SwitchedMode>([&](const SwitchedMode& s) { switches.push_back(s); });
    SetLevels(3, 1, 1);  // total 3, Alpha
    modes[0]->Levels().MoveToNext();  // pending 4: Beta
    auto move = order->MoveToNext();
    EXPECT_TRUE(move.IsCompletedSuccessfully());
    EXPECT_EQ(controller->CurrentModeType(), B);
    EXPECT_EQ(modes[0]->exits, 1);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].From, A);
    EXPECT_EQ(switches[0].To, B);

    // Brings the total to 4, and Beta's move then takes it to 5. Alpha's pending level makes 6, an
    // Alpha level, while Beta is still the controller's mode, so a second switch is due.
    modes[0]->Levels().ApplyPendingLevel();
    modes[1]->Levels().MoveToNext();  // pending 5: Alpha
    modes[1]->Levels().ApplyPendingLevel();
    modes[0]->Levels().MoveToNext();  // pending 6: Alpha, current mode Beta
    (void)order->MoveToNext();
    EXPECT_EQ(controller->CurrentModeType(), A);
    (void)order->MoveToNext();
    EXPECT_EQ(switches.size(), 2u) << "already in the scheduled mode";
}

class ScheduleWithoutTutorialsTest : public ModesOrderTest {
protected:
    // Static because it runs as a base constructor argument, before any part of this object
    // exists. The main part is G A A, repeating every three levels, so level 4 is G again and
    // level 6 is A.
    static std::shared_ptr<ScheduledModeSwitchingSettings> Main() {
        auto s = std::make_shared<ScheduledModeSwitchingSettings>();
        s->mainSwitchingSets = {{G, 1}, {A, 2}};
        s->SetupOrderLists();
        return s;
    }
    ScheduleWithoutTutorialsTest() : ModesOrderTest(Main()) {}
};

TEST_F(ScheduleWithoutTutorialsTest, ANewGameStartsInTheFirstMainMode) {
    EXPECT_EQ(order->GetCurrentModeType(), G);
    EXPECT_EQ(schedule->GetModeTypeBy(4), G);
    EXPECT_EQ(schedule->GetModeTypeBy(6), A);
}

// Two Beta tutorials cover levels 1 and 2. Level 3 would have to come from the main part, and with
// no entries to repeat the lookup throws.
TEST(ScheduleTest, AnEmptyMainPartCannotServeLevelsPastTheTutorials) {
    ScheduledModeSwitchingSettings s;
    s.tutorialsSwitchingSets = {{B, 2}};
    s.SetupOrderLists();
    EXPECT_EQ(s.GetModeTypeBy(2), B);
    EXPECT_THROW(s.GetModeTypeBy(3), std::out_of_range);
}

// The settings hold both the sets and the lists expanded from them. Rebuilding a copy catches sets
// that were edited without refreshing the lists.
TEST(ScheduleTest, TheShippedScheduleMatchesItsSets) {
    auto shipped = Engine::LoadSettings<ScheduledModeSwitchingSettings>("Settings");
    // Two empty lists would compare equal, so this keeps a schedule that failed to fill from
    // passing.
    ASSERT_FALSE(shipped.mainModesOrder.empty());
    ScheduledModeSwitchingSettings rebuilt = shipped;
    rebuilt.SetupOrderLists();
    EXPECT_EQ(shipped.tutorialModesOrder, rebuilt.tutorialModesOrder);
    EXPECT_EQ(shipped.mainModesOrder, rebuilt.mainModesOrder);
}

class ProgressViewTest : public ModesOrderTest {
protected:
    // The app has to go before the static state is cleared, and the base fixture's members outlive
    // both.
    ~ProgressViewTest() override {
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }
    // Construct and Setup come before the step, so the view has its order controller, bar and mode
    // when its first frame runs. The bar is the instant kind, so its value can be read after that
    // single frame.
    Tools::Ui::ProgressBar& StartView(GameModeType type) {
        auto& object = Engine::GameObject::Create("Progress");
        auto& bar = object.AddComponent<Tools::Ui::InstantProgressBar>();
        auto& view = object.AddComponent<ModeSwitchingProgressView>();
        view.Construct(order);
        view.Setup(bar, type);
        app->Step();
        return bar;
    }
    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    // Initialized after app, so the scene is created while an app exists and is there before
    // StartView adds objects.
    Engine::Scene* scene = &Engine::SceneManager::CreateScene("Test");
};

// Between Beta's levels 4 and 8 lie four steps, and being on level 5 counts as two of them: (5 - 4
// + 1) / (8 - 4) = 0.5.
TEST_F(ProgressViewTest, FillsOneStepTowardsTheModesNextLevel) {
    SetLevels(4, 2, 1);  // total 5; Beta at 4 before and 8 next
    EXPECT_FLOAT_EQ(StartView(B).CurrentProgress(), 0.5f);
}

// With no earlier Beta level the count starts at 1, so level 2 gives (2 - 1 + 1) / (4 - 1) = 2/3.
TEST_F(ProgressViewTest, WithoutAPreviousLevelCountsFromLevelOne) {
    SetLevels(2, 1, 1);  // total 2; no Beta yet, next at 4
    EXPECT_FLOAT_EQ(StartView(B).CurrentProgress(), 2.0f / 3.0f);
}

}  // namespace
}  // namespace Veltro::Modes
