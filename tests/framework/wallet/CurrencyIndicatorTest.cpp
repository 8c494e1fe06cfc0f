/*
 * Tests the on-screen counters that follow one currency of a wallet, and the icon lookup for
 * currencies. Counters take their starting balance in the first frame and afterwards react to the
 * wallet's transactions. The plain one shows a new balance at once, while the animated one fires a
 * trigger at once and lets a tween move the number over later frames. Tests therefore alternate
 * wallet calls with a chosen number of frames and look at the value in between.
 */
#include "framework/wallet/CurrencyIndicators.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/currencies/Amount.h"
#include "framework/currencies/Money.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/App.h"
#include "platform/settings/Settings.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Text.h"
#include "tests/framework/wallet/WalletTestSupport.h"

namespace {

using Orvane::Currencies::Money;
using namespace Orvane::Wallet;

// Keeps the triggers in order, so tests can see both which ones fired and how often.
struct RecordingAnimator final : TriggerAnimator {
    std::vector<std::string> triggers;
    void SetTrigger(const std::string& t) override { triggers.push_back(t); }
};

// Frames of 0.05 s over a wallet with "Coin" 1500.
class CurrencyIndicatorTest : public ::testing::Test {
protected:
    CurrencyIndicatorTest() {
        Engine::AppOptions options;
        options.frameSeconds = 0.05;
        app = std::make_unique<Engine::App>(options);
        Engine::SceneManager::CreateScene("Test");
        // Replaced before the wallet is made and prepared, because the opening balances come from
        // these defaults.
        rig.settings->currenciesDefaults = {{"Coin", 1500}, {"Life", 5}};
        wallet = rig.Make();
        wallet->PrepareInitial();
    }
    ~CurrencyIndicatorTest() override {
        // The app goes first, so its components are destroyed while the bus and wallet members
        // still exist. The static tween, application and time state is cleared after that.
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    template <class T>
    T& Make(const std::string& currency) {
        // Wires everything before a frame has run. Callers may still set further fields on the
        // result, but must do so before the first RunFrames.
        auto& object = Engine::GameObject::Create("Counter");
        auto& text = object.AddComponent<Engine::Ui::Text>();
        auto& indicator = object.AddComponent<T>();
        indicator.Construct(rig.bus, wallet);
        indicator.currency = currency;
        indicator.counter = &text;
        texts.push_back(&text);
        return indicator;
    }
    std::string TextOf(std::size_t i) const { return texts[i]->text(); }

    WalletTesting::WalletRig rig;
    std::shared_ptr<Wallet> wallet;
    std::unique_ptr<Engine::App> app;
    std::vector<Engine::Ui::Text*> texts;
};

TEST_F(CurrencyIndicatorTest, PlainCounterFollowsItsCurrency) {
    auto& coins = Make<CurrencyIndicator>("Coin");
    app->RunFrames(1);
    EXPECT_EQ(TextOf(0), "1.50k");

    wallet->TrySpend(Money("Coin", 600), "Shop");
    // No frame runs in between: the text changes within the TrySpend call. 1500 - 600 = 900, which
    // is shown without the "k".
    EXPECT_EQ(TextOf(0), "900");
    wallet->Add(Money("Life", 3), "Life_RV");
    EXPECT_EQ(TextOf(0), "900");
    EXPECT_DOUBLE_EQ(coins.Value(), 900);
}

TEST_F(CurrencyIndicatorTest, AnimatedCounterCountsToTheNewBalance) {
    // Spent before the counter exists, so the 100 it first shows is read from the wallet and not
    // learnt from a transaction.
    wallet->TrySpend(Money("Coin", 1400), "Shop");
    auto& coins = Make<CurrencyIndicatorAnimated>("Coin");
    auto& animator = coins.gameObject().AddComponent<RecordingAnimator>();
    coins.parentHasAnimation = true;
    coins.parentAnim = &animator;
    coins.winTrigger = "Win";
    coins.loseTrigger = "Lose";
    coins.animationEase = Engine::EaseType::Linear;
    app->RunFrames(1);
    EXPECT_EQ(TextOf(0), "100");  // at once, no count

    wallet->Add(Money("Coin", 50), "LevelReward");
    EXPECT_EQ(animator.triggers, std::vector<std::string>{"Win"});
    // The trigger has fired already, but the number waits for the tween to advance.
    EXPECT_EQ(TextOf(0), "100");
    app->RunFrames(3);  // the tween starts a frame after it is made
    EXPECT_GT(coins.CurrentValue(), 100.0);
    EXPECT_LT(coins.CurrentValue(), 150.0);

    // A second change counts on from the value shown now.
    const double shown = coins.CurrentValue();
    // The balance is now 150 - 20 = 130, below the value on screen, so the count has to turn round
    // from there without a jump.
    wallet->TrySpend(Money("Coin", 20), "Shop");
    EXPECT_EQ(animator.triggers, (std::vector<std::string>{"Win", "Lose"}));
    EXPECT_DOUBLE_EQ(coins.CurrentValue(), shown);
    app->RunFrames(2);
    EXPECT_LT(coins.CurrentValue(), shown);
    EXPECT_GT(coins.CurrentValue(), 130.0);
    // With the two frames above this makes seven, or 0.35 s, enough for the count to land exactly
    // on 130.
    app->RunFrames(5);
    EXPECT_DOUBLE_EQ(coins.CurrentValue(), 130.0);
    EXPECT_EQ(TextOf(0), "130");

    // Other currencies leave it alone.
    wallet->Add(Money("Life", 1), "Life_RV");
    app->RunFrames(6);
    EXPECT_EQ(animator.triggers.size(), 2u);
    EXPECT_EQ(TextOf(0), "130");
}

// The label and the animation live on another object, so they outlast the counter and show
// whether anything still reaches them.
TEST_F(CurrencyIndicatorTest, DestroyedCounterStopsListening) {
    auto& panel = Engine::GameObject::Create("Panel");
    auto& label = panel.AddComponent<Engine::Ui::Text>();
    auto& animator = panel.AddComponent<RecordingAnimator>();
    auto& object = Engine::GameObject::Create("Counter");
    auto& coins = object.AddComponent<CurrencyIndicatorAnimated>();
    coins.Construct(rig.bus, wallet);
    coins.currency = "Coin";
    coins.counter = &label;
    coins.animationEase = Engine::EaseType::Linear;
    coins.parentHasAnimation = true;
    coins.parentAnim = &animator;
    coins.winTrigger = "Win";
    // Turns false once the component is destroyed, where a plain pointer would dangle.
    Engine::ObjectRef<CurrencyIndicatorAnimated> counter(&coins);
    app->RunFrames(1);
    ASSERT_EQ(label.text(), "1.50k");

    wallet->Add(Money("Coin", 500), "LevelReward");
    app->RunFrames(2);  // counting towards 2000
    const std::string counting = label.text();
    // These two checks prove that a count from 1500 to 2000 is under way. Had it not begun or
    // already ended, a label that stays still later would prove nothing.
    ASSERT_NE(counting, "1.50k");
    ASSERT_NE(counting, Orvane::Currencies::Amount(2000).ToString());

    Engine::Destroy(object);
    app->RunFrames(1);  // it goes at the end of this frame
    ASSERT_FALSE(counter) << "the counter is gone";
    // Read only after the frame that removes the counter, since the label may still move during
    // that frame.
    const std::string stopped = label.text();
    ASSERT_NE(stopped, Orvane::Currencies::Amount(2000).ToString());
    app->RunFrames(10);
    EXPECT_EQ(label.text(), stopped) << "its count stopped where it was";
    const std::size_t fired = rig.fired.size();
    wallet->Add(Money("Coin", 500), "LevelReward");
    ASSERT_EQ(rig.fired.size(), fired + 1) << "the wallet did tell of the change";
    EXPECT_EQ(animator.triggers, std::vector<std::string>{"Win"}) << "only the change it saw alive";
    app->RunFrames(10);
    EXPECT_EQ(label.text(), stopped) << "no handler is left to show the new balance";
}

TEST(CurrencyIconSettings, LooksUpTheFirstEntry) {
    CurrencyIconSettings icons;
    icons.icons = {{"Coin", "coin"}, {"Life", "heart"}, {"Coin", "other"}};
    // "Coin" is listed twice and the earlier entry wins. A currency without an entry throws
    // instead of giving a substitute icon.
    EXPECT_EQ(icons.GetBy("Coin"), "coin");
    EXPECT_EQ(icons.GetBy("Life"), "heart");
    EXPECT_THROW(icons.GetBy("Survival"), std::out_of_range);
}

}  // namespace

namespace {

TEST(CurrencyIconAssets, EveryCurrencyHasABuiltInSprite) {
    // Ties three sources together: the currency list, the icon settings and the built-in sprites.
    // A currency missing from the settings fails too, because GetBy throws.
    const auto icons = Engine::LoadSettings<Orvane::Wallet::CurrencyIconSettings>("Settings");
    Engine::SpriteRegistry sprites;
    sprites.AddProceduralSprites(16);
    for (const auto& id : Orvane::Currencies::CurrenciesProvider::LoadCurrencies())
        EXPECT_NE(sprites.Find(icons.GetBy(id)), nullptr) << id;
}

}  // namespace
