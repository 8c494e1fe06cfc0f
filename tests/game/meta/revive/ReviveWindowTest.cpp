/*
 * Plays through the revive offer: which panel appears, what it costs, and how it ends in a revive,
 * a restart or a return home. Open creates a window and runs one frame, in which the life is spent
 * if lives are on. The tests then press the panel's buttons or answer its ads, and read the
 * balances and the shared log. The log keeps the order of callbacks and level steps, so a reject
 * that comes after the restart, or comes twice, fails the test. Windows are given time to close
 * before the next one opens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include "framework/utils/Provider.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/flow/ending/LevelSteps.h"
#include "game/flow/startup/Splash.h"
#include "game/flow/windows/LevelButtons.h"
#include "game/meta/revive/ReviveMethods.h"
#include "game/meta/revive/ReviveWindow.h"
#include "game/meta/revive/ReviveWindowTemplate.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "game/meta/stores/StoreWindows.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/UiRenderer.h"
#include "tests/game/meta/stores/MetaWindowFixture.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace Veltro::Granulo::StoresTest {
namespace {

using ::testing::ElementsAre;
using Reason = ReviveWindow::FailReason;

// The level steps the home control runs, as a mode container binds them.
struct NotedStep final : LevelBased::ILevelEndingCommand, LevelBased::ILevelEndedCommand {
    // Holds a reference, so the log must outlive the step. The test passes the fixture's own log.
    explicit NotedStep(std::vector<std::string>& log) : log_(log) {}
    // This one override serves both command interfaces and finishes at once, so nothing waits on
    // it.
    Engine::Task<void> Execute() override {
        log_.push_back("level left");
        return Engine::CompletedTask();
    }
    std::vector<std::string>& log_;
};

class Revive : public MetaWindowFixture {
protected:
    Revive() : MetaWindowFixture({ReviveWindowTemplate()}) {
        // Needs the sprites that the base fixture has set up, so it cannot come before the base
        // constructor.
        RegisterReviveWindowTemplate(sprites.get());
        // Two separate steps write to the same log, one for each interface, so leaving the level
        // adds the same entry twice.
        auto step = std::make_shared<NotedStep>(log);
        container.Bind<LevelBased::ILevelEndingCommand>().FromInstance(std::shared_ptr<LevelBased::ILevelEndingCommand>(step));
        container.Bind<LevelBased::ILevelEndedCommand>().FromInstance(std::make_shared<NotedStep>(log));
        // The provider is bound without a splash in it.
        container.Bind<Orvane::Utils::IProvider<ISplash>>().FromInstance(std::make_shared<Orvane::Utils::Provider<ISplash>>());
        container.BindSingle<LevelBased::LevelCompleteButtonPressedCheck>();
    }

    // The reason has to be set before the first frame runs, and so do the callbacks if that frame
    // is to be recorded. When this returns, the life has already been charged.
    ReviveWindow& Open(Reason reason) {
        ReviveWindow& window = windowCreator->CreateWindow<ReviveWindow>();
        window.Setup(reason);
        window.OnSuccess = [this] { log.push_back("success"); };
        window.OnReject = [this] { log.push_back("reject"); };
        app->Step();
        return window;
    }
    // Only for windows showing the Coins panel: the cast gives null for any other method and is
    // not checked.
    static TwoImageButton& Price(ReviveWindow& w) {
        auto* coins = dynamic_cast<Coins_ReviveMethod*>(w.CurrentMethod());
        return *coins->currencyPurchaseScript->button.Get();
    }
};

// Twelve windows open in turn, one for each pair of switches and reason, and each is closed before
// the next.
TEST_F(Revive, PanelAndTitleFollowRemoteSwitchesAndFailReason) {
    struct Case {
        RemoteSwitches remote;
        const char* panel;
    };
    // With the first switch off the panel is RestartOnly, whatever the rest say in these cases.
    // With it on, the second chooses Coins over Video, and the third, lives, changes the panel
    // only for video: {true, false, false} gives VideoNoLives.
    const Case cases[] = {
        {{false, true, true}, "RestartOnly"},  {{false, false, false}, "RestartOnly"},
        {{true, true, true}, "Coins"},         {{true, true, false}, "Coins"},
        {{true, false, true}, "Video"},        {{true, false, false}, "VideoNoLives"},
    };
    for (const Case& c : cases) {
        for (Reason reason : {Reason::Space, Reason::Moves}) {
            SCOPED_TRACE(std::string(c.panel) + (reason == Reason::Moves ? " moves" : " space"));
            SetRemote(c.remote);
            ReviveWindow& w = Open(reason);
            ASSERT_NE(w.CurrentMethod(), nullptr);
            EXPECT_EQ(w.CurrentMethod()->gameObject().name(), c.panel);
            EXPECT_TRUE(w.CurrentMethod()->gameObject().activeSelf());
            EXPECT_EQ(w.CurrentMethod()->GetTitleText()->text(),
                      reason == Reason::Moves ? "Out of moves" : "Out of space");
            // Only this kind of panel has a display text that ends with the reason, so the other
            // panels skip the check.
            if (auto* restartOnly = dynamic_cast<NoBrakka_ReviveMethod*>(w.CurrentMethod())) {
                const std::string& text = restartOnly->displayText->text();
                EXPECT_TRUE(text.ends_with(reason == Reason::Moves ? " moves" : " space")) << text;
            }
            w.Close();
            // Lets the closing window finish, so it cannot disturb the next one.
            Settle(40);
        }
    }
}

// With lives on, opening takes 3 down to 2 and marks the life as lost. With lives off, both stay
// untouched.
TEST_F(Revive, OpeningSpendsALifeOnlyWithLivesOn) {
    for (bool lives : {true, false}) {
        SCOPED_TRACE(lives ? "lives on" : "lives off");
        SetRemote({true, true, lives});
        SetBalance("Life", 3);
        // The instance lives on across both rounds, so without this reset the mark from the first
        // would still be set in the second.
        brakka->Instance()->lostLife = false;
        ReviveWindow& w = Open(Reason::Space);
        EXPECT_EQ(Balance("Life"), lives ? 2 : 3);
        EXPECT_EQ(brakka->Instance()->lostLife, lives) << "the next interstitial chance passes";
        if (lives) {
            EXPECT_THAT(Reasons("Life"), ElementsAre("Spent life"));
        }
        // A further frame shows that the charge belongs to opening and is not repeated while the
        // window stays up.
        app->Step();
        EXPECT_EQ(Balance("Life"), lives ? 2 : 3) << "once per window";
        w.Close();
        Settle(40);
    }
}

// The first economy value is the price, 40 here. From 100 coins one payment leaves 60, and a
// second would leave 20.
TEST_F(Revive, CoinRevivePaysTheRemotePriceOnceAndSucceedsOnce) {
    SetRemote({true, true, true}, EconomyConfig{40, 30, 80, 120, 0});
    ReviveWindow& w = Open(Reason::Moves);
    TwoImageButton& price = Price(w);
    EXPECT_EQ(price.activeButtonDisplay->text(), "40");
    Click(price.activeButton.Get());
    Click(price.activeButton.Get());  // a second tap while the window fades out
    EXPECT_EQ(Balance("Coin"), 60);
    EXPECT_THAT(Reasons("Coin"), ElementsAre("Bought Revive"));
    EXPECT_EQ(Balance("Life"), 4) << "the life spent on opening is not returned";
    // The window starts closing within the click, while the success entry is read only after it
    // has settled.
    EXPECT_TRUE(w.IsClosing());
    Settle();
    EXPECT_THAT(log, ElementsAre("success")) << "no reject after a revive";
}

// With too few coins the price shows its inactive button, which leads to the store instead of
// paying. The offer stays open behind it, so the player can still come back and buy.
TEST_F(Revive, CoinReviveShortOfCoinsOpensOneCoinsStore) {
    SetBalance("Coin", 10);
    ReviveWindow& w = Open(Reason::Space);
    Click(Price(w).inactiveButton.Get());
    EXPECT_EQ(OpenCount<CoinsStoreWindow>(), 1);
    EXPECT_EQ(Balance("Coin"), 10);
    EXPECT_FALSE(w.IsClosing());
    EXPECT_TRUE(log.empty());
}

TEST_F(Revive, VideoReviveWithLivesReturnsTheLifeOnlyWhenWatched) {
    SetRemote({true, false, true});
    ReviveWindow& w = Open(Reason::Space);
    ASSERT_EQ(Balance("Life"), 4);
    Engine::Ui::Button* action = w.CurrentMethod()->actionButton.Get();
    // Each refused video leaves the offer as it was and makes the button usable again, so the
    // player may try as often as they like.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Click(action);
        // The button is blocked until the ad answers, so a second request cannot start meanwhile.
        EXPECT_FALSE(action->interactable());
        ads->Answer(false);
        EXPECT_TRUE(action->interactable());
    }
    EXPECT_EQ(Balance("Life"), 4);
    EXPECT_TRUE(log.empty());

    Click(action);
    ads->Answer(true);
    // The watched video gives back the life spent on opening, from 4 to 5, under a reason of its
    // own.
    EXPECT_EQ(Balance("Life"), 5);
    EXPECT_THAT(Reasons("Life"), ElementsAre("Spent life", "Life_RV"));
    Settle();
    EXPECT_THAT(log, ElementsAre("success"));
}

// No life was taken on opening, so none is returned: the balance stays at 5 and the revive still
// succeeds.
TEST_F(Revive, VideoReviveWithoutLivesGivesNoLife) {
    SetRemote({true, false, false});
    ReviveWindow& w = Open(Reason::Space);
    Click(w.CurrentMethod()->actionButton.Get());
    ads->Answer(true);
    Settle();
    EXPECT_EQ(Balance("Life"), 5);
    EXPECT_THAT(log, ElementsAre("success"));
}

TEST_F(Revive, UnavailableVideoReportsNoRevive) {
    SetRemote({true, false, true});
    ads->available = false;
    ReviveWindow& w = Open(Reason::Space);
    Click(w.CurrentMethod()->actionButton.Get());
    // No answer is ever given here, so the button must become usable again within the click
    // itself.
    EXPECT_TRUE(w.CurrentMethod()->actionButton->interactable());
    EXPECT_FALSE(w.IsClosing());
    EXPECT_TRUE(log.empty());
}

// With lives on, the first press only swaps the default view for a warning that a life is lost,
// and the second restarts. With lives off there is nothing to warn about, so one press is enough.
TEST_F(Revive, RetryWarnsThenRestartsAfterTheReject) {
    struct Case {
        RemoteSwitches remote;
        int pressesToRestart;
    };
    for (Case c : {Case{{true, true, true}, 2}, Case{{true, false, true}, 2}, Case{{true, false, false}, 1}}) {
        SetRemote(c.remote);
        // The log is shared by all the rounds, and the exact comparison below allows no entries
        // from an earlier one.
        log.clear();
        ReviveWindow& w = Open(Reason::Space);
        ReviveMethod* method = w.CurrentMethod();
        SCOPED_TRACE(method->gameObject().name());
        for (int press = 1; press < c.pressesToRestart; ++press) {
            Click(method->retryButton.Get());
            EXPECT_TRUE(method->WarningShown());
            EXPECT_TRUE(method->loseLifeWarningParent->activeSelf());
            EXPECT_FALSE(method->defaultParent->activeSelf());
            EXPECT_TRUE(log.empty());
        }
        Click(method->retryButton.Get());
        // The reject comes before the restart, so the offer is already declined when the level
        // begins again.
        EXPECT_THAT(log, ElementsAre("reject", "restart"));
        Settle();
    }
}

// Here the main action is the restart itself, so no warning comes first and one press ends the
// offer.
TEST_F(Revive, RestartOnlyPanelRestartsFromItsAction) {
    SetRemote({false, false, false});
    ReviveWindow& w = Open(Reason::Moves);
    Click(w.CurrentMethod()->actionButton.Get());
    EXPECT_THAT(log, ElementsAre("reject", "restart"));
}

TEST_F(Revive, CoinPanelWithoutLivesBuysLivesThenRestarts) {
    // Opening spends this last life, which leaves none for a restart.
    SetBalance("Life", 1);
    ReviveWindow& w = Open(Reason::Space);
    ASSERT_EQ(Balance("Life"), 0);
    auto* coins = dynamic_cast<Coins_ReviveMethod*>(w.CurrentMethod());
    // The first press only shows the warning. With no lives left, it carries another text and a
    // button that offers the store.
    Click(coins->retryButton.Get());
    EXPECT_EQ(coins->popupText->text(), coins->withoutLivesText);
    EXPECT_TRUE(coins->openStoreLook->activeSelf());
    EXPECT_FALSE(coins->retryNormalLook->activeSelf());

    Click(coins->retryButton.Get());
    EXPECT_THAT(events->custom, ElementsAre("OOL_7"));
    LivesStoreWindow* store = coins->LivesStore();
    ASSERT_NE(store, nullptr);
    // Gives the store a frame before its purchase buttons are used.
    app->Step();
    GameMoneyPurchase* one = store->purchasesButtons[0].Get();
    Click(one->button->activeButton.Get());
    // The restart follows straight from the purchase, and the bought life is still there
    // afterwards.
    EXPECT_EQ(Balance("Life"), 1);
    EXPECT_THAT(log, ElementsAre("reject", "restart"));
    EXPECT_TRUE(store->IsClosing());
}

// Unlike the coin panel, one press is enough here to open the window, and the offer remains
// undecided, so nothing is logged.
TEST_F(Revive, VideoPanelWithoutLivesOpensOutOfLives) {
    SetRemote({true, false, true});
    SetBalance("Life", 0);
    ReviveWindow& w = Open(Reason::Space);
    Click(w.CurrentMethod()->retryButton.Get());
    EXPECT_EQ(OpenCount<OutOfLivesWindow>(), 1);
    EXPECT_THAT(events->custom, ElementsAre("OOL_7"));
    EXPECT_TRUE(log.empty());
}

// The first ending wins: neither another close nor a success can add to it or replace it.
TEST_F(Revive, ClosingWithoutReviveRejectsOnce) {
    ReviveWindow& w = Open(Reason::Space);
    w.Close();
    w.Close();
    w.Revive();  // a late success after the close is ignored
    Settle();
    EXPECT_THAT(log, ElementsAre("reject"));
}

// The coin panel drawn headless against a reference picture.
TEST_F(Revive, HomeGivesTheReviveUpAndLeavesTheLevel) {
    SetRemote({true, true, true});
    ReviveWindow& w = Open(Reason::Space);
    EXPECT_EQ(Balance("Life"), 4);
    Engine::GameObject* home = nullptr;
    for (Engine::GameObject* o : {&w.gameObject()}) {
        std::vector<SwitchToHomeButton*> buttons;
        o->GetComponentsInChildren(buttons);
        // Exactly one home button must exist in the window, so taking the first cannot pick a
        // wrong one.
        ASSERT_EQ(buttons.size(), 1u);
        home = &buttons.front()->gameObject();
    }
    Click(home->GetComponent<Engine::Ui::Button>());
    Settle(10);
    // The offer is rejected first, then the ending and ended steps each add an entry, and only
    // then does the game go home.
    EXPECT_THAT(log, ElementsAre("reject", "level left", "level left", "home"));
    EXPECT_EQ(Balance("Life"), 4) << "the life went when the offer opened";
}

TEST_F(Revive, LooksLikeItsReference) {
    constexpr int Width = 621, Height = 1344;
    // The renderer comes first, since the fonts and the drawing code keep working with it.
    auto renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::Ui::UiRenderer ui{*renderer, fonts, *sprites};
    Engine::Ui::RectTransform& back = Engine::Ui::CreateRect("Background", canvasTransform);
    back.Stretch();
    // Placed first among its siblings, so that the window is drawn over it.
    back.SetSiblingIndex(0);
    back.gameObject().AddComponent<Engine::Ui::Image>();
    auto& gradient = back.gameObject().AddComponent<Engine::Ui::UiGradient>();
    gradient.SetColor1({0.07f, 0.09f, 0.2f, 1});
    gradient.SetColor2({0.2f, 0.33f, 0.52f, 1});
    gradient.SetAngle(90);

    Open(Reason::Moves);
    // The opening has to have come to rest, or the picture would depend on the frame it was taken
    // in.
    Settle(90);
    renderer->BeginFrame(Engine::Color::black());
    ui.Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        renderer->ReadPixels(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/game/meta/revive/reference/revive_window.png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002));
}

}  // namespace
}  // namespace Veltro::Granulo::StoresTest
