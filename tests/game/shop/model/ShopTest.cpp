/*
 * Drives the shop model through purchases whose outcome the test decides, and checks the item, the
 * signals and the warnings that follow. HandBuyer keeps a purchase open until Answer is called, so
 * a test can look at the state in between, start a second purchase or drop the shop. The fixture
 * writes bought and failed signals into one list of strings, which shows their order as well as
 * their number. Price and ad lookups and the coin reward for a watched ad are tested without the
 * fixture.
 */
#include "game/shop/model/Shop.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/model/ShopCoinReward.h"
#include "game/shop/model/ShopSignals.h"
#include "platform/signals/SignalBus.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using namespace ShopTesting;
using namespace Veltro::Granulo;

// Answers each purchase by hand, or throws when told to.
class HandBuyer final : public IItemBuyer {
public:
    bool CanBuy(const IShopItem&) const override { return can; }
    // Each successful call queues a new completion source and returns its unfinished task. With
    // fail set, the error travels inside an already failed task instead of being thrown from the
    // call, and nothing is queued.
    Engine::Task<bool> TryBuy(std::shared_ptr<IShopItem>) override {
        ++calls;
        if (fail) return Engine::FromException<bool>(std::make_exception_ptr(std::runtime_error("store down")));
        pending.emplace_back();
        return pending.back().Task();
    }
    // Answers the oldest open purchase first. One must be pending, because front() on an empty
    // deque is undefined. The source is copied and popped before SetResult, since the waiting
    // purchase continues inside that call and could come back to this buyer.
    void Answer(bool paid) {
        auto source = pending.front();
        pending.pop_front();
        source.SetResult(paid);
    }
    bool can = true;
    bool fail = false;
    // Counts failing calls too, so 0 means the shop never asked the buyer.
    int calls = 0;
    std::deque<Engine::TaskCompletionSource<bool>> pending;
};

class ShopFixture : public ::testing::Test {
protected:
    ShopFixture() {
        bus->DeclareSignal<ShopItemBought>();
        bus->DeclareSignal<ShopItemFailedToBuy>();
        boughtSub = bus->Subscribe<ShopItemBought>([this](const ShopItemBought& s) { signals.push_back("bought " + s.Id); });
        failedSub = bus->Subscribe<ShopItemFailedToBuy>(
            [this](const ShopItemFailedToBuy& s) { signals.push_back("failed " + s.Id); });
        shop->RegisterItem(ruby, buyer);
    }

    // The bus must be declared before the shop: members are initialized in declaration order and
    // the shop's initializer uses it.
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Shop> shop = std::make_shared<Shop>(bus);
    std::shared_ptr<FakeItem> ruby = std::make_shared<FakeItem>("ruby");
    std::shared_ptr<HandBuyer> buyer = std::make_shared<HandBuyer>();
    std::vector<std::string> signals;
    Engine::SignalSubscription boughtSub, failedSub;
    WarningCapture warnings;
};

TEST_F(ShopFixture, PaidPurchaseGivesTheItemAndAnnouncesIt) {
    auto buy = shop->TryBuy("ruby");
    // An open payment has no visible effect yet. Item and signal both follow before Answer
    // returns, so the checks below need no scheduler step.
    EXPECT_FALSE(buy.IsCompleted());
    EXPECT_TRUE(signals.empty());
    buyer->Answer(true);
    ASSERT_TRUE(buy.IsCompleted());
    EXPECT_TRUE(buy.Result());
    EXPECT_EQ(ruby->given, 1);
    EXPECT_EQ(signals, std::vector<std::string>{"bought ruby"});
}

TEST_F(ShopFixture, UnpaidPurchaseAnnouncesTheFailure) {
    auto buy = shop->TryBuy("ruby");
    buyer->Answer(false);
    EXPECT_FALSE(buy.Result());
    EXPECT_EQ(ruby->given, 0);
    EXPECT_EQ(signals, std::vector<std::string>{"failed ruby"});
}

TEST_F(ShopFixture, RefusedIdsWarnAndFireNothing) {
    // Three reasons for refusal: ruby is already owned, ghost was never registered, and plain is
    // registered without a buyer. Each call completes at once with false.
    ruby->bought = true;
    shop->RegisterItem(std::make_shared<FakeItem>("plain"), nullptr);
    for (const char* id : {"ruby", "ghost", "plain"}) {
        auto buy = shop->TryBuy(id);
        ASSERT_TRUE(buy.IsCompleted()) << id;
        EXPECT_FALSE(buy.Result()) << id;
    }
    EXPECT_EQ(buyer->calls, 0);
    EXPECT_TRUE(signals.empty());
    // The ghost id warns twice, once from the item lookup and once from the purchase itself. The
    // item without a buyer is refused silently.
    EXPECT_EQ(warnings.lines, (std::vector<std::string>{"Try buy expired item with id: ruby",
                                                        "Try get unregistered item with id: ghost",
                                                        "Try buy unregistered item with id: ghost"}));
}

TEST_F(ShopFixture, SecondPurchaseWhileTheFirstRunsIsRefused) {
    auto first = shop->TryBuy("ruby");
    auto second = shop->TryBuy("ruby");
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    // The refused call never reaches the buyer, so payment is requested once, and the first
    // purchase still ends normally.
    EXPECT_EQ(buyer->calls, 1);
    buyer->Answer(true);
    EXPECT_EQ(ruby->given, 1);
    EXPECT_EQ(signals, std::vector<std::string>{"bought ruby"});
}

TEST_F(ShopFixture, BuyerErrorReachesTheCallerWithoutSignalAndFreesTheItem) {
    buyer->fail = true;
    auto buy = shop->TryBuy("ruby");
    // Result() rethrows what the buyer's task carried. An error is thus distinct from an unpaid
    // purchase, which returns false and fires the failure signal.
    EXPECT_THROW(buy.Result(), std::runtime_error);
    EXPECT_TRUE(signals.empty());
    buyer->fail = false;
    // Shows that the error cleared the running-purchase state; otherwise this call would be
    // refused like a second purchase. The failed attempt queued nothing, so Answer settles this
    // one.
    auto again = shop->TryBuy("ruby");
    buyer->Answer(true);
    EXPECT_TRUE(again.Result());
}

TEST_F(ShopFixture, PurchaseEndingAfterTheShopIsGoneTouchesNothing) {
    auto buy = shop->TryBuy("ruby");
    // The open purchase must not keep the shop alive. When the paid answer arrives late, the
    // caller sees a canceled task instead of a result, and the item is not given.
    shop.reset();
    buyer->Answer(true);
    EXPECT_TRUE(buy.IsCanceled());
    EXPECT_EQ(ruby->given, 0);
    EXPECT_TRUE(signals.empty());
}

TEST_F(ShopFixture, CanBuyNeedsAnUnownedItemWithAWillingBuyer) {
    auto plain = std::make_shared<FakeItem>("plain");
    shop->RegisterItem(plain, nullptr);
    EXPECT_TRUE(shop->CanBuy(ruby.get()));
    EXPECT_TRUE(shop->HasAnyItemToBuy());
    EXPECT_FALSE(shop->CanBuy(plain.get()));
    // A null item is answered with false, not dereferenced.
    EXPECT_FALSE(shop->CanBuy(nullptr));
    buyer->can = false;
    EXPECT_FALSE(shop->CanBuy(ruby.get()));
    buyer->can = true;
    ruby->bought = true;
    EXPECT_FALSE(shop->CanBuy(ruby.get()));
    // Ruby is now owned and plain has no buyer, so nothing is left to buy.
    EXPECT_FALSE(shop->HasAnyItemToBuy());
    EXPECT_FALSE(shop->HasAnyNew());
    // Being new does not depend on being buyable: plain has no buyer and still counts.
    plain->isNew = true;
    EXPECT_TRUE(shop->HasAnyNew());
}

TEST_F(ShopFixture, LookupsByIdAndType) {
    auto other = std::make_shared<HandBuyer>();
    auto twin = std::make_shared<FakeItem>("ruby");
    shop->RegisterItem(twin, other);
    // The first item stays found; the second registration replaced the buyer.
    EXPECT_EQ(shop->GetItem<IShopItem>("ruby").get(), ruby.get());
    EXPECT_EQ(shop->GetBuyerFor<IItemBuyer>("ruby").get(), other.get());
    // The item list keeps both registrations under the one id, although a lookup by id finds just
    // the first.
    EXPECT_EQ(shop->Items().size(), 2u);
    EXPECT_EQ(shop->GetBuyerFor<IItemPriceProvider>("ruby"), nullptr);
    EXPECT_EQ(shop->GetItem<IShopItem>("ghost"), nullptr);
    // An unknown id gives null, but a known item asked for as the wrong type throws. A buyer of
    // the wrong type, as checked above, gives null.
    EXPECT_THROW(shop->GetItem<IItemBuyer>("ruby"), std::bad_cast);
    EXPECT_TRUE(shop->HasItemWithId("ruby"));
    EXPECT_FALSE(shop->HasItemWithId("ghost"));
}

TEST(ItemPriceProviders, PricesAndAdCountsFromTheConfiguration) {
    const auto configs = TestConfigs();
    ItemPriceProvider prices(configs);
    ItemAdsProvider ads(configs);
    // In the test configuration ruby has only a price, onyx only an ad count of 3, and both has an
    // ad count of 1.
    const FakeItem ruby("ruby"), onyx("onyx"), both("both");

    // Starts at a value that is neither expected result, so the test can see it overwritten: 50 on
    // success, and a default Money on failure instead of the old amount.
    Orvane::Currencies::Money price("Coin", 7);
    EXPECT_TRUE(prices.TryGetPrice(ruby, price));
    EXPECT_EQ(price, Money("Coin", 50));
    EXPECT_FALSE(prices.TryGetPrice(onyx, price));
    EXPECT_EQ(price, Money());
    EXPECT_THROW(prices.GetPrice(onyx), std::out_of_range);

    int count = 9;
    EXPECT_TRUE(ads.TryGetAds(onyx, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ads.GetAds(both), 1);
    EXPECT_FALSE(ads.TryGetAds(ruby, count));
    EXPECT_THROW(ads.GetAds(ruby), std::out_of_range);
}

TEST(ShopCoinReward, WatchedAdGrantsCoinsWithTheShopRewardReason) {
    auto wallet = std::make_shared<FakeWallet>();
    auto scheduler = std::make_shared<CountingScheduler>();
    auto ads = std::make_shared<FakeAdvertiser>();
    ShopCoinReward reward(wallet, TestConfigs(), scheduler, ads);

    struct Case {
        AdWatchResult result;
        bool granted;
    };
    for (const Case c : {Case{AdWatchResult::Closed, false}, Case{AdWatchResult::NotAvailable, false},
                         Case{AdWatchResult::Watched, true}, Case{AdWatchResult::Clicked, true}}) {
        // The wallet is shared by all four cases, so each one is judged by how much the list grew.
        const auto before = wallet->added.size();
        // The outcome has to be queued before the ad is requested.
        ads->results.push_back(c.result);
        auto run = reward.WatchAdForCoins();
        EXPECT_EQ(run.Result(), c.granted) << static_cast<int>(c.result);
        EXPECT_EQ(wallet->added.size(), before + (c.granted ? 1 : 0));
    }
    ASSERT_EQ(wallet->added.size(), 2u);
    EXPECT_EQ(wallet->added[0].money, Money("Coin", 25));
    EXPECT_EQ(wallet->added[0].info, "Shop Reward");
    // Two of the four outcomes pay 25 each, which makes 50 coins and two saves. The ad is
    // requested in all four rounds, even when the answer is NotAvailable.
    EXPECT_EQ(wallet->balances["Coin"], 50);
    EXPECT_EQ(scheduler->saves, 2);
    EXPECT_EQ(ads->shown, std::vector<std::string>(4, "Shop"));
}

}  // namespace
