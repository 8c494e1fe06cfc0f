/*
 * Checks that a completed level pays its coins into the wallet once, and that the coin config sets
 * both the start balance and the size of the reward. The fixture owns one signal bus: wallets
 * built on it publish their transactions there and the fixture records them, so a test can compare
 * a balance with the number of payments behind it. CoinConfig::Config is static and read by the
 * hooks and the reward alike, so a test changes it before it builds the wallet that should feel
 * the change.
 */
#include "game/modes/rewards/LevelReward.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/saves/Saveable.h"
#include "framework/wallet/Wallet.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/modes/rewards/CoinHooks.h"
#include "game/modes/rewards/WalletHooksInstaller.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/signals/SignalBus.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Text.h"

namespace {

using namespace Veltro::Granulo;
using Orvane::Currencies::Money;
using Orvane::Wallet::TransactionCompleted;

// A wallet with 100 "Coin" and 5 "Life" by default, CoinConfig with coins on.
class LevelRewardTest : public ::testing::Test {
protected:
    LevelRewardTest() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Test");
        bus->DeclareSignal<TransactionCompleted>();
        transactions = bus->Subscribe<TransactionCompleted>([this](const TransactionCompleted& t) { fired.push_back(t); });
        walletSettings->currenciesDefaults = {{"Coin", 100}, {"Life", 5}};
        CoinConfig::Config = std::make_shared<CoinConfig>();
        CoinConfig::Config->hasIAPBasedCoins = true;
        CoinConfig::Config->coinsPerLevel = 15;
        CoinConfig::Config->initialCoins = 250;
    }
    ~LevelRewardTest() override {
        // The config is static and would outlive the fixture, so it is dropped here with the
        // engine's other global state. The app goes first, while that state is still in place.
        CoinConfig::Config.reset();
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // With hooks the wallet adds the remote start coins and honours the coin block; without them
    // it holds just the defaults. PrepareInitial runs here so that balances can be read from the
    // returned wallet at once.
    std::shared_ptr<Orvane::Wallet::Wallet> MakeWallet(bool hooks) {
        std::vector<std::shared_ptr<Orvane::Wallet::IInitialValueProvider>> initial;
        std::vector<std::shared_ptr<Orvane::Wallet::ICurrencyBlockProvider>> blocks;
        if (hooks) {
            initial.push_back(std::make_shared<CoinInitialValueProvider>());
            blocks.push_back(std::make_shared<CoinBlockProvider>());
        }
        auto wallet = std::make_shared<Orvane::Wallet::Wallet>(
            walletSettings, std::make_shared<Orvane::Wallet::AccountFactory>(bus), nullptr, initial, blocks);
        wallet->PrepareInitial();
        return wallet;
    }

    // The window stays inactive until Construct has run and the label is set, because LevelReward
    // writes its amount into the label on waking. Made active from the start, it would wake
    // without settings, wallet or text.
    LevelReward& MakeReward(std::shared_ptr<Orvane::Wallet::IWallet> wallet) {
        auto& window = Engine::GameObject::Create("LevelCompleting");
        window.SetActive(false);
        auto& text = Engine::GameObject::Create("Reward", &window.transform()).AddComponent<Engine::Ui::Text>();
        auto& reward = window.AddComponent<LevelReward>();
        reward.Construct(std::make_shared<LevelRewardSettings>(), std::move(wallet));
        reward.label = &text;
        label = &text;
        window.SetActive(true);
        return reward;
    }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    Engine::SignalSubscription transactions;
    std::vector<TransactionCompleted> fired;
    std::shared_ptr<Orvane::Wallet::WalletSettings> walletSettings = std::make_shared<Orvane::Wallet::WalletSettings>();
    Engine::Ui::Text* label = nullptr;
};

TEST_F(LevelRewardTest, PaysTheRemoteCoinsOncePerCompletedLevel) {
    struct Case {
        int multiplier;
        double coins;
    };
    // 100 start coins plus 15 per level times the multiplier: 100 + 15 * 1 = 115 and 100 + 15 * 2
    // = 130.
    const Case cases[] = {{1, 115}, {2, 130}};  // claim, and claim after a rewarded video
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        auto wallet = MakeWallet(false);
        // The bus and the record serve both passes. Clearing after the wallet is prepared leaves
        // only what the claims publish.
        fired.clear();
        LevelReward& reward = MakeReward(wallet);
        EXPECT_EQ(label->text(), "+15") << "shown when the window wakes";

        reward.Claim(c.multiplier);
        reward.Claim(c.multiplier);
        // Another multiplier must not reopen the claim. If repeats paid, the first pass would end
        // at 100 + 15 + 15 + 30 = 160.
        reward.Claim(2);
        EXPECT_EQ(wallet->GetAmountOf("Coin"), c.coins) << "a second claim of the same window pays nothing";
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0].Transaction.Info, "LevelReward");
        EXPECT_TRUE(reward.Claimed());
    }
}

TEST_F(LevelRewardTest, RemoteCoinConfigSetsTheStartCoinsAndSwitchesCoinsOff) {
    EXPECT_EQ(MakeWallet(true)->GetAmountOf("Coin"), 350) << "the default plus the remote initial coins";

    // Switched off before the next wallet is built. The block wins over both sources of start
    // coins, so Coin reads 0 and not 350.
    CoinConfig::Config->hasIAPBasedCoins = false;
    auto blocked = MakeWallet(true);
    EXPECT_EQ(blocked->GetAmountOf("Coin"), 0);
    EXPECT_EQ(blocked->GetAmountOf("Life"), 5) << "only coins are switched off";

    // Without a config the hooks and the reward fall back to fixed answers instead of reading
    // through a null pointer.
    CoinConfig::Config.reset();
    EXPECT_TRUE(CoinBlockProvider().IsBlocked()) << "no remote item reads as coins off";
    EXPECT_EQ(CoinInitialValueProvider().Amount(), 0);
    EXPECT_EQ(LevelReward::RewardAmount(), 0);
}

TEST_F(LevelRewardTest, InstallersBindTheHooksAndTheSettings) {
    Engine::Di::Container c("Project");
    c.Install<WalletHooksInstaller>();
    c.Install<LevelRewardInstaller>();
    std::vector<std::string> blocked;
    for (const auto& p : c.ResolveAll<Orvane::Wallet::ICurrencyBlockProvider>()) blocked.push_back(p->Currency());
    // The order of the bindings counts in this comparison. The installer also blocks Life, which
    // MakeWallet never adds.
    EXPECT_EQ(blocked, (std::vector<std::string>{"Coin", "Life"}));
    auto initial = c.ResolveAll<Orvane::Wallet::IInitialValueProvider>();
    ASSERT_EQ(initial.size(), 1u);
    EXPECT_EQ(initial[0]->Amount(), 250);

    auto settings = c.Resolve<LevelRewardSettings>();
    EXPECT_EQ(settings->coinsMinAmount, 10);
    EXPECT_EQ(settings->coinsMaxAmount, 21);
    // A fixed seed makes the 200 draws repeatable. The maximum is exclusive, so 20 is the largest
    // amount allowed.
    Engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        const int coins = settings->GetCoinsAmount();
        ASSERT_GE(coins, 10);
        ASSERT_LT(coins, 21);
    }
}

}  // namespace
