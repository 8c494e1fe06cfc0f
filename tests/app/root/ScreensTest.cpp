/*
 * Brings the composed game to one window after another and compares what is drawn with a stored
 * picture. Each entry of AllScreens names its picture, its remote profile, the window expected to
 * be open and the steps that lead there. The fixture starts the game and offers those steps as
 * small moves built on each other, from a single tap to playing a level until it is lost. The one
 * parameterised test runs the steps, lets animations end, fixes the build text and compares.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/root/StandIns.h"
#include "app/root/UiQueries.h"
#include "framework/currencies/Money.h"
#include "framework/utils/BuildVersion.h"
#include "framework/wallet/IWallet.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/levels/Level.h"
#include "game/flow/modes/GameMode.h"
#include "game/modes/alpha/AlphaLevelBasedSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "tests/app/root/support/BotPlayer.h"
#include "tests/app/root/support/ComposedGame.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace Veltro::Granulo {
namespace {

using Modes::GameModeType;

// Every window of the game where a player meets it, drawn as the player sees it and held
// against its reference picture in tests/app/root/reference/screens/. After a change of
// look: GRANULO_UPDATE_REFERENCE=1 ctest --test-dir build/dev -R Screens, then look at them.
class Screens;

// The name is both the picture's file name and the test's name, so it has to be unique and keep to
// letters, digits and underscores. An empty top means that no window is checked, as for the
// splash.
struct Screen {
    const char* name;
    const char* profile;
    // The window that is open once reached.
    const char* top;
    std::function<void(Screens&)> reach;
};

// Lets GoogleTest show the entry's name in its messages in place of the raw bytes of the struct.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// The using lines make the inherited members public, since the lambdas in AllScreens are not
// members and could not otherwise rely on reaching them.
class Screens : public Testing::ComposedGame, public ::testing::WithParamInterface<Screen> {
public:
    using ComposedGame::IsOpen;
    using ComposedGame::network_;
    using ComposedGame::outcomes_;
    using ComposedGame::RunSeconds;
    using ComposedGame::RunUntil;
    using ComposedGame::Start;

    // Home hands this to Start, so an entry has to set it before calling Home or ShopOpen; later
    // changes do nothing.
    bool interactive = false;
    // A failed ASSERT here or in the moves below leaves only that function, and the steps after it
    // still run. The test therefore asks for fatal failures once the whole path is done.
    void Home(int level = 1) {
        Start({.remoteProfile = GetParam().profile, .interactive = interactive});
        ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 8));
        if (level != 1) {
            auto levels = Alpha().Resolve<LevelBased::ILevelSwitcher>();
            levels->MoveTo(level);
            levels->ApplyPendingLevel();
        }
        RunSeconds(1);
    }
    void Tap(const std::string& name) { ASSERT_TRUE(PressWhenShown(name, 5)) << name << " in " << Names(); }
    // Returns as soon as the window counts as open, which can be before its opening animation
    // ends. Paths that press something inside it next may need to let a second pass.
    void TapOpens(const std::string& name, const std::string& window) {
        Tap(name);
        ASSERT_TRUE(RunUntil([&] { return IsOpen(window); }, 5)) << window << " after " << name << ": " << Names();
    }
    // The shop opens from the third level on: home is shown again after the level moved there.
    void ShopOpen() {
        Home(3);
        TapOpens("Play", "GoalExplanationWindow");
        Tap("Home");
        // Compares the whole list, because home being open is not enough: the goal window has to
        // be gone as well.
        ASSERT_TRUE(RunUntil([&] { return Windows() == std::vector<std::string>{"HomeWindow"}; }, 5)) << Names();
        RunSeconds(1);
        TapOpens("Shop", "ShopWindow");
        RunSeconds(1);
    }
    Engine::Di::Container& Alpha() { return Mode(GameModeType::Alpha); }
    // Changes the loaded settings, not the file, and has to come before the level starts. The id
    // is compared as plain text such as "5"; a level that is not found changes nothing and reports
    // nothing.
    void SetMoves(int level, int moves) {
        for (auto& config : Alpha().Resolve<AlphaLevelBasedSettings>()->levelConfigs)
            if (config.LevelId() == std::to_string(level)) config.levelData.modeData.movesAmount = moves;
    }
    // From home into a goal level in play.
    void PlayAlpha() {
        TapOpens("Play", "GoalExplanationWindow");
        Tap("Play");
        // On the very first level the instructions come between the goal window and play, and
        // their own Play button has to be pressed too.
        if (Dump()["game"]["totalLevel"] == 1) Tap("Play");
        ASSERT_TRUE(RunUntil([&] { return Dump()["level"]["playing"] == true; }, 8)) << Names();
    }
    // The bot plays the goal level until a result window opens.
    void PlayUntil(const std::string& window) {
        // The bot has to stay in scope while RunUntil advances the game. The limit is long because
        // a real level is being played.
        Testing::BotPlayer bot(*app_, input_, Alpha());
        ASSERT_TRUE(RunUntil([&] { return IsOpen(window); }, 120)) << Names();
    }
    // Two moves make the loss come quickly. From level 5 on a revive is offered first; below that
    // the failing window opens directly, so entries choose their level by the window they want.
    void OutOfMovesAt(int level) {
        Home(level);
        SetMoves(level, 2);
        PlayAlpha();
        PlayUntil(level >= 5 ? "ReviveWindow" : "LevelFailingWindow");
    }
    // Spends the exact balance, leaving 0 whatever the profile started with.
    void SpendLives() {
        auto wallet = Project().Resolve<Orvane::Wallet::IWallet>();
        wallet->TrySpend(Orvane::Currencies::Money("Life", wallet->GetAmountOf("Life")), "screens");
    }
    // Sends a signal on the bus of one mode, which brings up a result window without having to win
    // or lose the level by play.
    void Fire(GameModeType type, const std::function<void(Modes::GameMode&)>& fire) {
        fire(*Project().Resolve<Modes::GameModesController>()->ModeOf(type));
    }
    // Describes the open windows for failure messages, for instance "HomeWindow[Play Shop ] ".
    std::string Names() {
        std::string out;
        for (const auto& window : OpenWindows()) {
            out += window.type + "[";
            for (const auto& name : window.pressable) out += name + " ";
            out += "] ";
        }
        return out;
    }
};

const Screen AllScreens[] = {
    {"splash", "", "", [](Screens& s) {
         // Skips Home, which would wait until the splash is over, and stops after a twentieth of a
         // second.
         s.Start({});
         s.RunSeconds(0.05);
     }},
    {"connection_popup", "", "CheckConnectionPopup", [](Screens& s) {
         // The network goes down before the start, so the game meets the missing connection while
         // loading and home is not waited for.
         s.network_->SetOnline(false);
         s.Start({});
         s.RunSeconds(6);
     }},
    {"home", "", "HomeWindow", [](Screens& s) { s.Home(); }},
    {"settings", "", "SettingsWindow", [](Screens& s) {
         s.Home();
         s.TapOpens("Settings", "SettingsWindow");
     }},
    {"privacy", "", "PrivacyWindow", [](Screens& s) {
         s.Home();
         s.TapOpens("Settings", "SettingsWindow");
         s.TapOpens("Privacy", "PrivacyWindow");
     }},
    {"goal_explanation", "", "GoalExplanationWindow", [](Screens& s) {
         s.Home();
         s.TapOpens("Play", "GoalExplanationWindow");
     }},
    {"instruction", "", "InstructionWindowGranulo", [](Screens& s) {
         s.Home();
         s.TapOpens("Play", "GoalExplanationWindow");
         s.TapOpens("Play", "InstructionWindowGranulo");
     }},
    {"game_goal_mode", "", "GameWindow", [](Screens& s) {
         // Level 2 goes straight from the goal window into play, with no instructions on the way.
         s.Home(2);
         s.PlayAlpha();
         s.RunSeconds(1.5);
     }},
    {"game_endless", "", "GameWindow", [](Screens& s) {
         s.Home();
         s.Tap("Endless");
         s.TapOpens("Play", "GameWindow");
         s.RunSeconds(4.5);
     }},
    {"game_shapes", "", "GameWindow", [](Screens& s) {
         s.Home();
         s.Tap("Shapes");
         s.TapOpens("Play", "GameWindow");
         s.RunSeconds(4.5);
     }},
    {"lose_progress_warning", "", "LoseProgressWarningWindow", [](Screens& s) {
         s.Home(2);
         s.PlayAlpha();
         s.TapOpens("Home", "LoseProgressWarningWindow");
     }},
    {"completing", "", "LevelCompletingWindow", [](Screens& s) {
         s.Home(2);
         s.PlayAlpha();
         // Fired while the level is in play, so the picture does not depend on how a bot would
         // have solved it.
         s.Fire(GameModeType::Alpha, [](Modes::GameMode& mode) { mode.SignalBus()->Fire<LevelCompleting>(); });
         ASSERT_TRUE(s.RunUntil([&] { return s.IsOpen("LevelCompletingWindow"); }, 5));
     }},
    {"failing", "", "LevelFailingWindow", [](Screens& s) { s.OutOfMovesAt(1); }},
    {"failing_endless", "", "LevelFailingWindow", [](Screens& s) {
         s.Home();
         s.Tap("Endless");
         s.TapOpens("Play", "GameWindow");
         s.RunSeconds(4);
         s.Fire(GameModeType::Beta, [](Modes::GameMode& mode) { mode.SignalBus()->Fire<LevelFailing>(); });
         ASSERT_TRUE(s.RunUntil([&] { return s.IsOpen("LevelFailingWindow"); }, 5));
     }},
    {"revive_coins", "", "ReviveWindow", [](Screens& s) { s.OutOfMovesAt(5); }},
    {"revive_warning", "", "ReviveWindow", [](Screens& s) {
         s.OutOfMovesAt(5);
         s.RunSeconds(1);
         // The warning appears within the revive window, so the expected window stays the same as
         // for revive_coins and only the picture tells them apart.
         s.Tap("RetryButton");
     }},
    {"revive_video", "CoinsOff", "ReviveWindow", [](Screens& s) { s.OutOfMovesAt(5); }},
    {"revive_video_no_lives", "LivesOff", "ReviveWindow", [](Screens& s) { s.OutOfMovesAt(5); }},
    {"revive_restart_only", "NoPublisher", "ReviveWindow", [](Screens& s) { s.OutOfMovesAt(5); }},
    {"shop_sand", "", "ShopWindow", [](Screens& s) {
         s.ShopOpen();
         s.Tap("SandTab");
     }},
    {"shop_field", "", "ShopWindow", [](Screens& s) {
         s.ShopOpen();
         s.Tap("FieldTab");
     }},
    {"shop_background", "", "ShopWindow", [](Screens& s) {
         s.ShopOpen();
         s.Tap("BackgroundTab");
     }},
    {"fake_ad", "", "FakeAdWindow", [](Screens& s) {
         s.interactive = true;
         s.ShopOpen();
         s.Tap("SandTab");
         s.Tap("Item_candy");
         s.TapOpens("AdsBuyButton", "FakeAdWindow");
     }},
    {"lives_store", "", "LivesStoreWindow", [](Screens& s) {
         s.Home();
         s.TapOpens("LivesStore", "LivesStoreWindow");
     }},
    {"lives_store_empty", "", "LivesStoreWindow", [](Screens& s) {
         s.Home();
         // Home first needs to be reached with lives in hand; the short wait afterwards lets it
         // show the empty balance before Play is pressed.
         s.SpendLives();
         s.RunSeconds(0.5);
         s.TapOpens("Play", "LivesStoreWindow");
     }},
    {"out_of_lives_video", "CoinsOff", "OutOfLivesHomepageWindow", [](Screens& s) {
         s.Home();
         s.SpendLives();
         s.RunSeconds(0.5);
         s.TapOpens("Play", "OutOfLivesHomepageWindow");
     }},
    {"out_of_lives_revive", "CoinsOff", "OutOfLivesWindow", [](Screens& s) {
         s.Home(5);
         s.SetMoves(5, 2);
         s.PlayAlpha();
         // The lives go only once the level is running. Spent earlier, Play would open the window
         // for an empty balance at home and the level would not start.
         s.SpendLives();
         s.PlayUntil("ReviveWindow");
         s.RunSeconds(1);
         s.TapOpens("RetryButton", "OutOfLivesWindow");
     }},
    {"purchase_loading", "", "LoadingPurchaseWindow", [](Screens& s) {
         // With interactive set, the loading window stays open long enough to be drawn;
         // purchase_complete takes the same path without it and reaches the result.
         s.interactive = true;
         s.Home();
         s.TapOpens("CoinsStore", "CoinsStoreWindow");
         s.RunSeconds(1);
         s.TapOpens("Pack_granulo.coins.small", "LoadingPurchaseWindow");
     }},
    {"coins_store", "", "CoinsStoreWindow", [](Screens& s) {
         s.Home();
         s.TapOpens("CoinsStore", "CoinsStoreWindow");
     }},
    {"purchase_complete", "", "PurchaseCompleteWindow", [](Screens& s) {
         s.Home();
         s.TapOpens("CoinsStore", "CoinsStoreWindow");
         s.RunSeconds(1);
         s.TapOpens("Pack_granulo.coins.small", "PurchaseCompleteWindow");
     }},
    {"payment_failed", "", "PaymentFailedWindow", [](Screens& s) {
         // Queued ahead of the purchase, so that the press on the pack below meets the declined
         // payment.
         s.outcomes_->AddPayment(Engine::Sdk::PurchaseOutcome::Decline);
         s.Home();
         s.TapOpens("CoinsStore", "CoinsStoreWindow");
         s.RunSeconds(1);
         s.TapOpens("Pack_granulo.coins.small", "PaymentFailedWindow");
     }},
};

TEST_P(Screens, LookAsAPlayerSeesThem) {
    const Screen& screen = GetParam();
    screen.reach(*this);
    if (HasFatalFailure()) return;
    // The opening animations end (the splash is taken as it is: home follows it soon).
    if (*screen.top) RunSeconds(1.2);
    // Not fatal, so the picture is still compared when the wrong window is open, which helps to
    // see what was shown instead.
    if (*screen.top) {
        EXPECT_TRUE(IsOpen(screen.top)) << Names();
    }
    // The build's commit changes with every commit: the pictures hold one fixed text.
    for (Engine::GameObject* object : ShownObjects()) {
        auto* label = object->GetComponent<Orvane::Utils::BuildVersionLabel>();
        if (Engine::Ui::Text* text = label ? label->buildVersion.Get() : nullptr) text->SetText("v1.0.0 (0123456789)");
    }
    // Drawn only after the label has its fixed text. A share of 0.002 may differ by more than 12,
    // which is 200 of 100,000 pixels, so small rendering differences pass while a moved or missing
    // element should not.
    root_->Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        renderer_->ReadPixels(), std::string(GRANULO_SOURCE_DIR) + "/tests/app/root/reference/screens/" + screen.name + ".png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002));
}

// Names each test after its entry, as in Every/Screens.LookAsAPlayerSeesThem/home, so one screen
// can be run alone by a filter.
INSTANTIATE_TEST_SUITE_P(Every, Screens, ::testing::ValuesIn(AllScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Veltro::Granulo
