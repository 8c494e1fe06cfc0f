/*
 * Runs coin packs through their whole purchase: waiting for the store, showing the price, buying,
 * and then crediting the wallet or reporting a failure. Each pack is a real component joined to a
 * fake button, fake windows and a recording wallet, so a test clicks by raising the button's event
 * and reads the outcome from what the fakes recorded. Most tests use the desktop store, which
 * holds a purchase open until the test resolves it. One uses a store that reports by hand, so that
 * two purchases can overlap and a report can be repeated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/wallet/IWallet.h"
#include "game/meta/coinpacks/InAppPurchase.h"
#include "game/meta/coinpacks/PurchaseWindows.h"
#include "game/meta/config/RemoteConfigs.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/DesktopStore.h"
#include "platform/tasks/TaskScheduler.h"

namespace Veltro::Granulo {
namespace {

using Engine::Sdk::PurchaseOutcome;

class FakeButton final : public IPurchaseButton {
public:
    // An empty display string keeps the label already shown, so a test reads the last real text.
    void SetState(bool s, const std::string& display) override {
        state = s;
        if (!display.empty()) text = display;
    }
    void SetShown(bool s) override { shown = s; }
    Engine::Event<>& OnActiveClick() override { return active; }
    Engine::Event<>& OnInactiveClick() override { return inactive; }
    // Starts as enabled and shown, so a test that finds either flag false knows the pack changed
    // it.
    bool state = true;
    bool shown = true;
    std::string text;
    Engine::Event<> active;
    Engine::Event<> inactive;
};

// Counts the windows; loading windows report whether they were closed.
class FakeWindows final : public IPurchaseWindows {
public:
    struct Loading final : IOpenWindow {
        void Close() override { ++closes; }
        // Counts calls instead of setting a flag, so that closing the same window twice would show
        // up as 2.
        int closes = 0;
    };
    std::shared_ptr<IOpenWindow> OpenLoading() override {
        // Closed windows stay in the list. Its size is the number ever opened, and an index keeps
        // meaning the same purchase for the whole test.
        loading.push_back(std::make_shared<Loading>());
        return loading.back();
    }
    void OpenComplete() override { ++completes; }
    void OpenFailed(const std::string& text) override { failures.push_back(text); }
    std::vector<std::shared_ptr<Loading>> loading;
    int completes = 0;
    std::vector<std::string> failures;
};

// Records credits and answers every other request with an empty or negative result. Packs pay in
// through Add, so the spending side is not needed here.
class RecordingWallet final : public Orvane::Wallet::IWallet {
public:
    Orvane::Wallet::WalletSaveBehaviour SaveLogic() const override { return {}; }
    void SetSaveLogic(Orvane::Wallet::WalletSaveBehaviour) override {}
    Orvane::Currencies::Amount GetAmountOf(const std::string&) const override { return {}; }
    bool HasAmountOf(const Orvane::Currencies::Money&) const override { return false; }
    const Orvane::Wallet::Account* GetAccount(const std::string&) const override { return nullptr; }
    void Add(const Orvane::Currencies::Money& money, const std::string& info) override {
        // Joins currency, amount and reason into one line, so a single comparison checks all
        // three, for example "Coin 100 Purchased: Coin_100".
        adds.push_back(money.Currency + " " + money.Amount.ToString() + " " + info);
    }
    bool CanSpend(const Orvane::Currencies::Money&) const override { return false; }
    bool TrySpend(const Orvane::Currencies::Money&, const std::string&) override { return false; }
    std::vector<std::string> adds;
};

// One pack under test with its button and result counts. The component belongs to its game object,
// so the raw pointer is of use only until that object is destroyed.
struct Pack {
    CurrencyIAP* iap;
    std::shared_ptr<FakeButton> button;
    int succeeded = 0;
    int failed = 0;
    Engine::EventSubscription s1, s2;
};

class CoinPacks : public ::testing::Test {
protected:
    CoinPacks() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        BrakkaConfig::Config = std::make_shared<BrakkaConfig>();
        // Packs hide their buttons when this remote switch is off, so the fixture turns it on for
        // the tests that need a visible one.
        BrakkaConfig::Config->useBrakka = true;
        Engine::Sdk::BrakkaStoreSettings settings;
        // With a manual outcome a purchase stays pending after the click, which lets a test look
        // at the processing state before resolving it.
        settings.outcome = PurchaseOutcome::Manual;
        settings.products = {{"coins_small", "$0.99"}, {"coins_big", "$4.99"}};
        store = std::make_shared<Engine::Sdk::DesktopStore>(settings);
    }
    ~CoinPacks() override {
        // The config, scheduler, application and time state is static and would carry over into
        // the next test. The app is destroyed first, while the state it runs on is still in place.
        BrakkaConfig::Config.reset();
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }
    // Creates a pack for the given product id and coin amount. A null store means the fixture's
    // desktop store.
    std::unique_ptr<Pack> Make(const std::string& id, int amount,
                               std::shared_ptr<Engine::Sdk::IInAppPurchase> storeFor = nullptr) {
        auto pack = std::make_unique<Pack>();
        auto& object = Engine::GameObject::Create(id);
        pack->iap = &object.AddComponent<CurrencyIAP>();
        // Hands over the dependencies directly instead of through a container. The settings object
        // in use at this moment is the one the pack receives, so replacing it later affects only
        // packs made afterwards.
        pack->iap->Construct(windows, storeFor ? storeFor : store, zelvo, wallet);
        pack->iap->iapBundleID = id;
        pack->iap->rewardData = {"Coin", amount};
        pack->button = std::make_shared<FakeButton>();
        pack->iap->button = pack->button;
        // The listeners capture the raw address of the Pack. It stays valid when the owning
        // pointer is moved out to the caller, because the Pack itself does not move.
        pack->s1 = pack->iap->OnPurchaseSucceded.Subscribe([p = pack.get()] { ++p->succeeded; });
        pack->s2 = pack->iap->OnPurchaseFailed.Subscribe([p = pack.get()] { ++p->failed; });
        return pack;
    }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Engine::Sdk::DesktopStore> store;
    std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
    std::shared_ptr<RecordingWallet> wallet = std::make_shared<RecordingWallet>();
    std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvo = std::make_shared<Engine::Sdk::ZelvoSettings>();
};

TEST_F(CoinPacks, UnbuyableUntilTheStoreIsReadyThenPricedAndProcessingWhileBuying) {
    auto pack = Make("coins_small", 100);
    // The first frame starts the component, which then shows its placeholder text while it waits
    // for the store.
    app->Step();
    EXPECT_FALSE(pack->button->state);
    EXPECT_EQ(pack->button->text, "...");
    pack->button->active.Invoke();
    EXPECT_FALSE(store->HasPendingPurchase()) << "clicks are not wired before the store is ready";

    // Readiness brings the price and connects the clicks; the click raised before this point was
    // dropped, not kept for later.
    store->Initialize();
    EXPECT_TRUE(pack->button->state);
    EXPECT_EQ(pack->button->text, "$0.99");

    pack->button->active.Invoke();
    EXPECT_TRUE(store->HasPendingPurchase());
    EXPECT_FALSE(pack->button->state);
    EXPECT_EQ(pack->button->text, "Processing...");
    ASSERT_EQ(windows->loading.size(), 1u);
    EXPECT_EQ(windows->loading[0]->closes, 0);

    // Completion closes the loading window, opens the completion window, credits the wallet and
    // puts the price back on the button.
    store->ResolvePendingPurchase(PurchaseOutcome::Complete);
    EXPECT_EQ(windows->loading[0]->closes, 1);
    EXPECT_EQ(windows->completes, 1);
    EXPECT_TRUE(pack->button->state);
    EXPECT_EQ(pack->button->text, "$0.99");
    EXPECT_EQ(wallet->adds, std::vector<std::string>{"Coin 100 Purchased: Coin_100"});
    EXPECT_EQ(pack->succeeded, 1);
}

// Takes every purchase; the test reports the outcome to every listener.
class OpenStore final : public Engine::Sdk::IInAppPurchase {
public:
    // Keeps plain pointers without owning the packs. The test loops over this list to report an
    // event to all of them, as a store shared by several packs would.
    void AddIapPurchaseDelegate(Engine::Sdk::IPurchaseDelegate& l) override { listeners.push_back(&l); }
    void RemoveIapPurchaseDelegate(Engine::Sdk::IPurchaseDelegate& l) override { std::erase(listeners, &l); }
    std::string GetLocalizedProductPrice(const std::string& id) const override { return id + " price"; }
    // Only notes the request and reports nothing back, so any number of purchases can be running
    // at once.
    void BuyIAPProduct(const std::string& id, Engine::Sdk::IPurchaseDelegate&) override { bought.push_back(id); }
    std::vector<Engine::Sdk::IPurchaseDelegate*> listeners;
    std::vector<std::string> bought;
};

TEST_F(CoinPacks, ACompletionCreditsAndClosesOnlyItsOwnPackOncePerTransaction) {
    auto open = std::make_shared<OpenStore>();
    auto small = Make("coins_small", 100, open);
    auto big = Make("coins_big", 600, open);
    app->Step();
    // Both packs become ready by hand here, since this store never announces that itself.
    for (auto* l : open->listeners) l->OnInitializeSuccess();
    small->button->active.Invoke();
    big->button->active.Invoke();
    ASSERT_EQ(windows->loading.size(), 2u);

    // The store reports the same transaction twice.
    for (int report = 0; report < 2; ++report)
        for (auto* l : open->listeners) l->OnPurchaseComplete({"coins_big", "coins_big price"}, {"t-1"});
    // Two reports to two listeners make four calls but a single credit: the small pack ignores the
    // other product's id, and the big pack ignores a transaction id it has already handled.
    EXPECT_EQ(wallet->adds, std::vector<std::string>{"Coin 600 Purchased: Coin_600"});
    EXPECT_EQ(windows->completes, 1);
    EXPECT_EQ(big->succeeded, 1);
    EXPECT_EQ(windows->loading[1]->closes, 1);
    // Windows are listed in click order, so index 0 belongs to the small pack and index 1 to the
    // big one.
    EXPECT_EQ(windows->loading[0]->closes, 0) << "the other pack's purchase still runs";
    EXPECT_EQ(small->succeeded, 0);
    EXPECT_EQ(small->button->text, "Processing...");

    // A later transaction of the same pack pays again.
    big->button->active.Invoke();
    // The new id t-2 is what separates a second purchase from a repeated report, so the credits go
    // from one to two.
    for (auto* l : open->listeners) l->OnPurchaseComplete({"coins_big", "coins_big price"}, {"t-2"});
    EXPECT_EQ(wallet->adds.size(), 2u);

    // A failure the store can not tie to a product ends the running purchase without a window.
    for (auto* l : open->listeners) l->OnPurchaseFailure(Engine::Sdk::ZelvoPurchaseFailureReason::Unknown, nullptr);
    // The failure named no product. The big pack had nothing running by then, so the small pack's
    // purchase is the one that ends, quietly and with its button usable again.
    EXPECT_TRUE(windows->failures.empty());
    EXPECT_EQ(windows->loading[0]->closes, 1);
    EXPECT_TRUE(small->button->state);
}

TEST_F(CoinPacks, AStoreThatRefusesAtOnceLeavesNoLoadingWindow) {
    auto pack = Make("coins_small", 100);
    app->Step();
    store->Initialize();
    // Removed after the store became ready, so the button is already priced and wired and the
    // refusal arrives during the click.
    store->Settings().products.clear();  // the product is no longer sold
    pack->button->active.Invoke();
    EXPECT_EQ(windows->failures, std::vector<std::string>{"The transaction could not be completed"});
    // Because closed windows stay in the list, an empty list means that no loading window was
    // opened at all.
    EXPECT_TRUE(windows->loading.empty());
    EXPECT_TRUE(pack->button->state);
}

TEST_F(CoinPacks, FailuresShowTheirReasonAndMakeThePackBuyableAgain) {
    auto small = Make("coins_small", 100);
    auto big = Make("coins_big", 600);
    app->Step();
    store->Initialize();
    struct Case {
        PurchaseOutcome outcome;
        const char* text;
    };
    for (const Case& c : {Case{PurchaseOutcome::Cancel, "The transaction was cancelled."},
                          Case{PurchaseOutcome::Decline, "The transaction could not be completed"}}) {
        // Cleared so that each row compares only its own failure text.
        windows->failures.clear();
        small->button->active.Invoke();
        store->ResolvePendingPurchase(c.outcome);
        EXPECT_EQ(windows->failures, std::vector<std::string>{c.text});
        EXPECT_TRUE(small->button->state);
        EXPECT_EQ(small->button->text, "$0.99");
        // Each row opens a new loading window, so the last entry is the one this failure had to
        // close.
        EXPECT_EQ(windows->loading.back()->closes, 1);
    }
    // One failure per row makes 2. The big pack listens to the same store but must not take
    // failures of another product as its own.
    EXPECT_EQ(small->failed, 2);
    EXPECT_EQ(big->failed, 0);
    EXPECT_TRUE(wallet->adds.empty());
}

TEST_F(CoinPacks, ReadyTwiceWiresTheClicksOnceAndRefreshesThePrice) {
    auto pack = Make("coins_small", 100);
    app->Step();
    store->Initialize();
    // The price changes between two ready reports: the second must refresh the label from $0.99 to
    // $1.29.
    store->Settings().products[0].price = "$1.29";
    store->Initialize();
    EXPECT_EQ(pack->button->text, "$1.29");
    pack->button->active.Invoke();
    // Were the click handler added again by the second report, one click would start two
    // purchases; a single loading window shows that it started one.
    EXPECT_EQ(windows->loading.size(), 1u);
}

TEST_F(CoinPacks, TheButtonIsHiddenWhenTheStoreIsOffOrFailsToStart) {
    zelvo->AndroidIAPEnabled = false;
    auto disabled = Make("coins_small", 100);
    // The first pack keeps the settings object it was built with. A new one with default values
    // means the second pack is hidden by the remote switch and not by the settings.
    zelvo = std::make_shared<Engine::Sdk::ZelvoSettings>();
    BrakkaConfig::Config->useBrakka = false;
    auto remoteOff = Make("coins_small", 100);
    app->Step();
    EXPECT_FALSE(disabled->button->shown);
    EXPECT_FALSE(remoteOff->button->shown);

    BrakkaConfig::Config->useBrakka = true;
    store->Settings().initializes = false;
    // Made after the remote switch is back on, so the failed store start is what hides this
    // button.
    auto failing = Make("coins_big", 600);
    app->Step();
    std::vector<std::string> errors;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    store->Initialize();
    EXPECT_FALSE(failing->button->shown);
    // Exactly one line is expected, although two hidden packs exist beside the failing one.
    EXPECT_EQ(errors, std::vector<std::string>{"ERROR WHILE INITIALIZING STORE"});
}

TEST_F(CoinPacks, ADestroyedPackLeavesTheStore) {
    auto pack = Make("coins_small", 100);
    app->Step();
    Engine::Destroy(pack->iap->gameObject());
    // Gives the destruction a frame to take effect before the store reports to its listeners.
    app->Step();
    store->Initialize();  // would reach a destroyed listener
    // The fake button outlives the component, so its text can still be read. A listener left
    // behind would have changed the placeholder to $0.99.
    EXPECT_EQ(pack->button->text, "...");
}

}  // namespace
}  // namespace Veltro::Granulo
