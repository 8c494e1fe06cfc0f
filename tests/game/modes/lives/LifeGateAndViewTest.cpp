/*
 * Checks how lives limit play: the checker that spends one to start a level, the remote switch
 * that turns the currency off, and the label that counts down to the next life. Time moves only
 * when a test sets the clock, and the view's text is read after a frame has run.
 * LivesConfig::Config is static state shared by the checks of the switch.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/meta/config/RemoteConfigs.h"
#include "game/modes/lives/LifeChecker.h"
#include "game/modes/lives/LifeTimerView.h"
#include "game/modes/lives/LivesBlockProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/game/modes/lives/LivesTestSupport.h"

namespace {

using namespace LivesTesting;
using Veltro::Granulo::LifeChecker;
using Veltro::Granulo::LifeTimerView;
using Veltro::Granulo::LivesBlockProvider;
using Veltro::Granulo::LivesConfig;

class LifeGateTest : public LivesFixture {
protected:
    // Clears the static config so that a switch set in one test does not reach the next.
    ~LifeGateTest() override { LivesConfig::Config.reset(); }
};

TEST_F(LifeGateTest, CheckerNeedsAWholeFiniteLife) {
    struct Case {
        double lives;
        bool usable;
    };
    // The balance must be at least 1 and finite. 2.7 passes and leaves 1.7, while infinity is
    // refused although it is larger than 1.
    const Case cases[] = {
        {0, false}, {0.5, false}, {1, true}, {2.7, true}, {std::numeric_limits<double>::infinity(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        StartFresh(0);
        wallet->Add(Money("Life", c.lives), "setup");
        // Adding the starting lives is recorded too, so the list is emptied to leave only the
        // checker's own spend to count.
        fired.clear();
        LifeChecker checker(wallet);
        EXPECT_EQ(checker.CanUseLife(), c.usable);
        EXPECT_EQ(checker.TryUseLife(), c.usable);
        ASSERT_EQ(fired.size(), c.usable ? 1u : 0u);
        if (c.usable) {
            EXPECT_EQ(fired[0].Transaction.Info, "Start Level");
            EXPECT_DOUBLE_EQ(Lives(), c.lives - 1);
        }
    }
}

TEST_F(LifeGateTest, RemoteSwitchBlocksTheLifeCurrency) {
    auto provider = std::make_shared<LivesBlockProvider>();
    EXPECT_EQ(provider->Currency(), "Life");
    EXPECT_TRUE(provider->IsBlocked()) << "no remote item yet reads as lives off";

    LivesConfig::Config = std::make_shared<LivesConfig>();
    wallet = MakeWallet({provider});
    wallet->PrepareInitial();
    EXPECT_EQ(Lives(), 0) << "no lives while switched off";
    EXPECT_FALSE(LifeChecker(wallet).CanUseLife());

    LivesConfig::Config->hasLives = true;
    EXPECT_FALSE(provider->IsBlocked()) << "read at each access";
    // The first wallet was prepared while lives were blocked and holds none. A new one is needed
    // to receive the starting 5, although the provider itself sees the switch change at once.
    wallet = MakeWallet({provider});
    wallet->PrepareInitial();
    EXPECT_EQ(Lives(), 5);
    EXPECT_TRUE(LifeChecker(wallet).CanUseLife());
}

class LifeTimerViewTest : public LivesFixture {
protected:
    LifeTimerViewTest() {
        auto& root = Engine::GameObject::Create("LifeTimer");
        auto& labelObject = Engine::GameObject::Create("Label", &root.transform());
        full = &Engine::GameObject::Create("Full", &root.transform());
        label = &labelObject.AddComponent<Engine::Ui::Text>();
        // Must come before Construct, which is handed the timer and wallet set up here.
        StartFresh(5);
        view = &root.AddComponent<LifeTimerView>();
        view->Construct(timer, wallet, settings);
        view->timeLabel = label;
        view->fullDisplay = full;
        view->fullText = "Full";
    }

    static std::string Shown(const char* minutes, const char* seconds) {
        return std::string("<mspace=0.64em>") + minutes + "</mspace>:<mspace=0.64em>" + seconds + "</mspace>";
    }

    Engine::GameObject* full = nullptr;
    Engine::Ui::Text* label = nullptr;
    LifeTimerView* view = nullptr;
};

TEST_F(LifeTimerViewTest, ShowsFullAtTheCapAndTheCountdownBelowIt) {
    app->RunFrames(1);
    EXPECT_EQ(label->text(), "Full");
    EXPECT_TRUE(full->activeSelf());
    EXPECT_FALSE(label->gameObject().activeSelf());

    ASSERT_TRUE(wallet->TrySpend(Money("Life", 1), "Spent life"));
    const auto spent = clock->UtcNow();
    struct Case {
        std::chrono::milliseconds elapsed;
        std::string text;
    };
    // Seconds count 01 to 60 and never show 00 while a life is pending.
    const Case cases[] = {
        {0ms, Shown("30", "01")},
        {500ms, Shown("29", "60")},
        {1500500ms, Shown("04", "60")},
        {1499000ms, Shown("05", "02")},
        {1799800ms, Shown("00", "01")},
    };
    for (const Case& c : cases) {
        // Each time is set from the moment of the spend, not from the previous case, so the cases
        // need not be in order.
        clock->SetUtcNow(spent + c.elapsed);
        app->RunFrames(1);
        EXPECT_EQ(label->text(), c.text) << c.elapsed.count() << " ms after the spend";
        EXPECT_FALSE(full->activeSelf());
        EXPECT_TRUE(label->gameObject().activeSelf());
    }

    clock->SetUtcNow(spent + 1800s);
    app->RunFrames(1);
    EXPECT_EQ(label->text(), "Full") << "the refilled life fills up again";
}

TEST(LifeTimerViewFormat, FillsIndexedItemsWithZeroPadding) {
    EXPECT_EQ(LifeTimerView::Format("{0:D2}:{1:D2}", 4, 7), "04:07");
    // Items are matched by index, not by position, and D3 pads to three digits. An index with no
    // argument stays in the text as written.
    EXPECT_EQ(LifeTimerView::Format("{1}s {0:D3}m {2}", 12, 5), "5s 012m {2}");
}

}  // namespace
