/*
 * Tests purchases paid with coins and with watched ads. The shop passes each item to the buyer it
 * was registered with, and the outcome shows in the returned value, a bought or failed signal, the
 * item's flag and what the fake wallet and advertiser recorded. An item priced in ads takes
 * several attempts, each reported as failed until the last ad is counted. Ad results are normally
 * queued before the attempt, so that it completes at once.
 */
#include <gtest/gtest.h>

#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/buyers/MoneyItemBuyer.h"
#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/model/Shop.h"
#include "game/shop/model/ShopSignals.h"
#include "platform/signals/SignalBus.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using namespace ShopTesting;
using namespace Veltro::Granulo;

// The shop with both buyers over the test prices, as the game wires them.
class BuyersFixture : public ::testing::Test {
protected:
    BuyersFixture() {
        // Both signals are declared before anything subscribes to them.
        bus->DeclareSignal<ShopItemBought>();
        bus->DeclareSignal<ShopItemFailedToBuy>();
        boughtSub = bus->Subscribe<ShopItemBought>([this](const ShopItemBought& s) { signals.push_back("bought " + s.Id); });
        failedSub = bus->Subscribe<ShopItemFailedToBuy>(
            [this](const ShopItemFailedToBuy& s) { signals.push_back("failed " + s.Id); });
        adsBuyer = MakeAdsBuyer();
        // Starts the buyer without a save. The restart test calls Deserialize in its place.
        adsBuyer->PrepareInitial();
        for (const char* id : {"onyx", "free"}) Register(id, adsBuyer);
        Register("ruby", moneyBuyer);
        // Enough for one "ruby" at 50, with 10 left over.
        wallet->balances["Coin"] = 60;
    }

    // Construct hands the buyer the fixture's current registry, so a test that wants a separate
    // one has to replace it before calling this.
    std::shared_ptr<AdsItemBuyer> MakeAdsBuyer() {
        auto buyer = std::make_shared<AdsItemBuyer>(adsProvider, ads);
        buyer->Construct(registry);
        return buyer;
    }

    // The fixture keeps the same item object that the shop gets, so tests see directly what the
    // shop did to it.
    void Register(const std::string& id, std::shared_ptr<IItemBuyer> buyer) {
        items[id] = std::make_shared<FakeItem>(id);
        shop->RegisterItem(items[id], std::move(buyer));
    }

    // Usable only when the attempt finishes at once, which means that any ad it shows needs a
    // queued result. Without one the task stays open and the expectation fails.
    bool Buy(const std::string& id) {
        auto buy = shop->TryBuy(id);
        EXPECT_TRUE(buy.IsCompleted());
        return buy.Result();
    }

    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Shop> shop = std::make_shared<Shop>(bus);
    std::shared_ptr<ShopsConfigs> configs = TestConfigs();
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>();
    std::shared_ptr<FakeAdvertiser> ads = std::make_shared<FakeAdvertiser>();
    std::shared_ptr<ItemAdsProvider> adsProvider = std::make_shared<ItemAdsProvider>(configs);
    std::shared_ptr<MoneyItemBuyer> moneyBuyer =
        std::make_shared<MoneyItemBuyer>(std::make_shared<ItemPriceProvider>(configs), wallet);
    std::shared_ptr<Orvane::Saves::SaveablesRegistry> registry =
        std::make_shared<Orvane::Saves::SaveablesRegistry>(std::make_shared<Orvane::Saves::SaveInjector>());
    std::shared_ptr<AdsItemBuyer> adsBuyer;
    std::map<std::string, std::shared_ptr<FakeItem>> items;
    std::vector<std::string> signals;
    Engine::SignalSubscription boughtSub, failedSub;
};

TEST_F(BuyersFixture, CoinsBuyAnItemWithTheShopReason) {
    EXPECT_TRUE(moneyBuyer->CanBuy(*items["ruby"]));
    EXPECT_TRUE(Buy("ruby"));
    ASSERT_EQ(wallet->spent.size(), 1u);
    EXPECT_EQ(wallet->spent[0].money, Money("Coin", 50));
    EXPECT_EQ(wallet->spent[0].info, "Shop");
    EXPECT_EQ(wallet->balances["Coin"], 10);
    EXPECT_TRUE(items["ruby"]->bought);
    EXPECT_EQ(signals, std::vector<std::string>{"bought ruby"});
}

TEST_F(BuyersFixture, MoneyTheWalletCannotCoverBuysNothing) {
    // One coin short of the price. No call to TrySpend may follow, since the balance is checked
    // first.
    wallet->balances["Coin"] = 49;
    EXPECT_FALSE(moneyBuyer->CanBuy(*items["ruby"]));
    EXPECT_FALSE(Buy("ruby"));
    EXPECT_EQ(wallet->spendCalls, 0);
    EXPECT_FALSE(items["ruby"]->bought);
    EXPECT_EQ(signals, std::vector<std::string>{"failed ruby"});
}

TEST_F(BuyersFixture, RefusedSpendBuysNothing) {
    // CanSpend says yes here, so the spend is really attempted once. The item must not be handed
    // over on the strength of that check alone.
    wallet->refuseSpends = true;
    EXPECT_FALSE(Buy("ruby"));
    EXPECT_EQ(wallet->spendCalls, 1);
    EXPECT_FALSE(items["ruby"]->bought);
    EXPECT_EQ(signals, std::vector<std::string>{"failed ruby"});
}

TEST_F(BuyersFixture, ItemOfThreeAdsIsBoughtByTheThirdCountedAd) {
    const auto& onyx = *items["onyx"];
    for (int watched = 1; watched <= 3; ++watched) {
        // The second ad ends as Clicked, which has to count just like Watched.
        ads->results.push_back(watched == 2 ? AdWatchResult::Clicked : AdWatchResult::Watched);
        // The first two attempts return false although their ads were counted; only the third
        // completes the price.
        EXPECT_EQ(Buy("onyx"), watched == 3);
        EXPECT_EQ(adsBuyer->GetAdsWatchCount(onyx), watched);
    }
    EXPECT_TRUE(onyx.IsBought());
    EXPECT_EQ(signals, (std::vector<std::string>{"failed onyx", "failed onyx", "bought onyx"}));
    EXPECT_EQ(ads->shown, std::vector<std::string>(3, "Shop"));
}

TEST_F(BuyersFixture, AdsThatWereNotWatchedCountNothing) {
    using R = AdWatchResult;
    for (const R result : {R::Closed, R::NotAvailable, R::Disabled, R::NotTimeForAd, R::OnCooldown}) {
        ads->results.push_back(result);
        EXPECT_FALSE(Buy("onyx")) << static_cast<int>(result);
    }
    EXPECT_EQ(adsBuyer->GetAdsWatchCount(*items["onyx"]), 0);
    // All five ads were requested, so the count stayed at zero because of how they ended and not
    // because none was shown.
    EXPECT_EQ(ads->shown.size(), 5u);
    EXPECT_EQ(signals, std::vector<std::string>(5, "failed onyx"));
}

TEST_F(BuyersFixture, NoAdAvailableOrCappedFailsWithoutShowingOne) {
    // One flag drives both fields: the first pass has no ad available, the second has one that is
    // capped.
    for (const bool capped : {false, true}) {
        ads->available = capped;
        ads->capped = capped;
        EXPECT_FALSE(adsBuyer->CanBuy(*items["onyx"]));
        EXPECT_FALSE(Buy("onyx"));
    }
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_EQ(ads->asked.back(), "Shop");
    EXPECT_EQ(signals, std::vector<std::string>(2, "failed onyx"));
}

// A price of zero does not hand the item over for nothing: the purchase still shows an ad and
// succeeds once it is watched.
TEST_F(BuyersFixture, ZeroAdPriceStillNeedsOneWatchedAd) {
    ads->results.push_back(AdWatchResult::Watched);
    EXPECT_TRUE(Buy("free"));
    EXPECT_EQ(ads->shown.size(), 1u);
}

TEST_F(BuyersFixture, WatchedCountsAreSavedUnderTheAdsItemBuyerId) {
    // Two of the three ads needed, so the saved progress is partial and the item is not yet
    // bought.
    ads->results = {AdWatchResult::Watched, AdWatchResult::Watched};
    Buy("onyx");
    Buy("onyx");
    const AdsItemSave save = adsBuyer->Serialize();
    EXPECT_EQ(adsBuyer->SaveId(), "AdsItemBuyer");
    EXPECT_EQ(save.AdsWatched, (std::map<std::string, int>{{"onyx", 2}}));

    // The next run picks up where this one stopped: one more ad buys it.
    adsBuyer.reset();
    // A new registry, as in a new run, so the restarted buyer does not share one with its
    // predecessor under the same save id.
    registry = std::make_shared<Orvane::Saves::SaveablesRegistry>(std::make_shared<Orvane::Saves::SaveInjector>());
    auto restarted = MakeAdsBuyer();
    restarted->Deserialize(save);
    EXPECT_EQ(restarted->GetAdsWatchCount(*items["onyx"]), 2);
    ads->results.push_back(AdWatchResult::Watched);
    // Asks the new buyer directly, because the shop was given the old one when the item was
    // registered.
    EXPECT_TRUE(restarted->TryBuy(items["onyx"]).Result());
    EXPECT_EQ(registry->SaveablesTypes().count("AdsItemBuyer"), 1u);
}

TEST_F(BuyersFixture, AdEndingAfterTheBuyerIsGoneCountsNothing) {
    // No result is queued, so the ad stays open and the purchase is left waiting.
    auto buy = adsBuyer->TryBuy(items["onyx"]);
    // The shop was handed the buyer at registration, so it is released as well; resetting the
    // fixture's pointer alone might leave the buyer alive.
    shop.reset();
    adsBuyer.reset();
    ads->Finish(AdWatchResult::Watched);
    // The late result must cancel the waiting purchase instead of counting the ad on a buyer that
    // no longer exists.
    EXPECT_TRUE(buy.IsCanceled());
}

}  // namespace
