/*
 * Drives the shop window's buttons the way a player would: tap a cell, click a button, end the ad,
 * then look at labels, coins, signals and saves. The fixture opens the window in its constructor,
 * on a wallet that holds 30 coins. For an ad the order is click, Finish, then a step of the app,
 * and only then are the effects checked.
 */
#include <gtest/gtest.h>

#include "framework/advertising/AdTypes.h"
#include "platform/ui/Image.h"
#include "tests/game/shop/window/ShopWindowFixture.h"

namespace Veltro::Granulo::ShopWindowTesting {
namespace {

using Orvane::Advertising::AdWatchResult;

class ShopButtonsTest : public ShopWindowFixture {
protected:
    ShopButtonsTest() {
        // Subscribed before the window opens, so transactions are recorded from the start. Only
        // their reasons are kept.
        reasons = bus->Subscribe<Orvane::Wallet::TransactionCompleted>(
            [this](const Orvane::Wallet::TransactionCompleted& t) { transactions.push_back(t.Transaction.Info); });
        Open();
    }
    // Which of the money, ads, coin and use buttons show.
    std::string Visible() const {
        // The names come in a fixed order, each with a trailing space, so a test can compare one
        // string and also catch a button that should be hidden.
        std::string out;
        if (Shown<MoneyBuyButton>()) out += "money ";
        if (Shown<AdsBuyButton>()) out += "ads ";
        if (Shown<CoinButton>()) out += "coin ";
        if (Shown<UseItemButton>()) out += "use ";
        return out;
    }
    // Looks only at the first child of the cell's price parent. The result is null when there is
    // no child or when that child carries another kind of label.
    MoneyPriceLabel* MoneyLabel(const std::string& id) const {
        auto* parent = Cell(id)->priceLabelParent.Get();
        return parent->childCount() ? parent->GetChild(0).gameObject().GetComponent<MoneyPriceLabel>() : nullptr;
    }
    AdsPriceLabel* AdsLabel(const std::string& id) const {
        auto* parent = Cell(id)->priceLabelParent.Get();
        return parent->childCount() ? parent->GetChild(0).gameObject().GetComponent<AdsPriceLabel>() : nullptr;
    }

    // Declared before the subscription, which is therefore released before the list its callback
    // writes to.
    std::vector<std::string> transactions;
    Engine::SignalSubscription reasons;
};

TEST_F(ShopButtonsTest, ButtonsFollowTheSelection) {
    struct Case {
        const char* item;
        const char* visible;
    };
    // Covers no button at all, a coin price together with the button that earns coins, an ad
    // price, and an item that only needs to be put on.
    for (const Case& c : {Case{"sand", ""}, Case{"ruby", "money coin "}, Case{"onyx", "ads "}, Case{"pearl", "use "}}) {
        Tap(c.item);
        EXPECT_EQ(Visible(), c.visible) << c.item;
    }
}

TEST_F(ShopButtonsTest, MoneyButtonIsUsableOnlyWhileTheBalanceCoversThePrice) {
    Tap("ruby");
    app->Step();
    auto* buy = Part<MoneyBuyButton>();
    EXPECT_EQ(TextOf(buy->label), "<sprite=\"coin\" index=0> 50");
    EXPECT_FALSE(buy->button->interactable());
    // With 30 coins against a price of 50, a click on the disabled button must leave the balance
    // alone.
    Click(buy->button.Get());
    EXPECT_EQ(Coins(), 30);

    // 30 + 20 = 50 equals the price, which is enough. Spending a single coin afterwards leaves 49
    // and disables the button again.
    wallet->Add(Money("Coin", 20), "Level");
    EXPECT_TRUE(buy->button->interactable());
    // Spent outside the shop, so the button has to follow the wallet and not only its own
    // purchases.
    wallet->TrySpend(Money("Coin", 1), "Elsewhere");
    EXPECT_FALSE(buy->button->interactable());
}

TEST_F(ShopButtonsTest, BuyingSpendsCoinsEquipsAndHidesThePrice) {
    wallet->Add(Money("Coin", 70), "Level");
    Tap("ruby");
    // Drops the signals caused by the tap, leaving only those of the purchase. The coins then go
    // 30 + 70 - 50 = 50.
    fired.clear();
    Click(Part<MoneyBuyButton>()->button.Get());
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(transactions.back(), "Shop");
    EXPECT_EQ(fired, (std::vector<std::string>{"chosen ruby", "selected ruby"}));
    EXPECT_TRUE(Cell("ruby")->chosenIcon->gameObject().activeSelf());
    EXPECT_TRUE(Cell("ruby")->IsOutlined());
    EXPECT_FALSE(MoneyLabel("ruby")->holder->activeSelf());
    EXPECT_EQ(Visible(), "");
    EXPECT_FALSE(blocker->IsBlocked);
}

TEST_F(ShopButtonsTest, AdButtonCountsWatchedAdsTowardsTheItem) {
    AdsItemSave save;
    save.AdsWatched = {{"onyx", 1}};
    // Restored before the tap, so the button starts from the saved count: one ad watched, two left
    // to watch.
    adsBuyer->Deserialize(save);
    Tap("onyx");
    auto* buy = Part<AdsBuyButton>();
    app->Step();
    EXPECT_EQ(TextOf(buy->adsLabel), "<sprite=\"ad\" index=0> 2");

    Click(buy->button.Get());
    // The ad is still open here, and the shop has to stay blocked until it ends.
    EXPECT_TRUE(blocker->IsBlocked);
    ads->Finish(AdWatchResult::Watched);
    app->Step();
    EXPECT_FALSE(blocker->IsBlocked);
    EXPECT_EQ(TextOf(buy->adsLabel), "<sprite=\"ad\" index=0> 1");
    EXPECT_EQ(TextOf(AdsLabel("onyx")->label), "<sprite=\"ad\" index=0> 1");

    // The last missing ad. It must buy the item and equip it, which leaves no button to show.
    Click(buy->button.Get());
    ads->Finish(AdWatchResult::Watched);
    app->Step();
    EXPECT_TRUE(shop->FindItem("onyx")->IsBought());
    EXPECT_TRUE(shop->FindItem("onyx")->IsCurrentChosen());
    EXPECT_EQ(Visible(), "");
}

TEST_F(ShopButtonsTest, UnavailableAdsDisableTheAdButtons) {
    Tap("onyx");
    app->Step();
    ads->available = false;
    // Changing the field alone notifies nobody; the buttons react to this event.
    ads->RewardedAdAvailabilityChanged().Raise(false);
    EXPECT_FALSE(Part<AdsBuyButton>()->button->interactable());
    ads->available = true;
    ads->RewardedAdAvailabilityChanged().Raise(true);
    EXPECT_TRUE(Part<AdsBuyButton>()->button->interactable());

    Tap("ruby");
    app->Step();
    ads->capped = true;
    // The event says true while the placement is capped, so the button must ask about the cap
    // instead of trusting the event's value.
    ads->RewardedAdAvailabilityChanged().Raise(true);
    EXPECT_FALSE(Part<AdButton>()->button->interactable());
    EXPECT_EQ(Part<AdButton>()->additionalIcons.front().additionalIcon->color(), Engine::Color(1, 1, 1, 0.45f));
}

// A second tap while the ad of the first plays must neither buy twice nor unblock the shop early.
TEST_F(ShopButtonsTest, DoubleClickBuysOnce) {
    Tap("onyx");
    app->Step();
    auto* buy = Part<AdsBuyButton>();
    Click(buy->button.Get());
    Click(buy->button.Get());
    // The second click came while the first ad was open and must not have requested another.
    EXPECT_EQ(ads->shown.size(), 1u);
    EXPECT_TRUE(blocker->IsBlocked);
    // A tap on another cell must not change the selection while the shop is blocked.
    Tap("pearl");
    EXPECT_FALSE(Cell("pearl")->IsOutlined());
    ads->Finish(AdWatchResult::Watched);
    app->Step();
    EXPECT_EQ(adsBuyer->GetAdsWatchCount(*shop->FindItem("onyx")), 1);

    wallet->Add(Money("Coin", 300), "Level");
    Tap("ruby");
    Click(Part<MoneyBuyButton>()->button.Get());
    Click(Part<MoneyBuyButton>()->button.Get());
    // 30 + 300 - 50 = 280. A second purchase would have left 230.
    EXPECT_EQ(Coins(), 280);
}

TEST_F(ShopButtonsTest, CoinButtonGrantsCoinsForAWatchedAdOnly) {
    Tap("ruby");
    auto* coin = Part<CoinButton>();
    app->Step();
    EXPECT_EQ(TextOf(coin->label), "+25 <sprite=\"coin\" index=0>");
    auto* ad = coin->adButton.Get();

    Click(ad->button.Get());
    Click(ad->button.Get());
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"Shop"}));
    // An ad closed early ends the wait but grants nothing: still 30 coins and no save.
    ads->Finish(AdWatchResult::Closed);
    app->Step();
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(saves->saves, 0);

    // An ad that was clicked counts as watched. Two rewards of 25 bring the coins from 30 to 80,
    // with one save for each.
    for (auto result : {AdWatchResult::Watched, AdWatchResult::Clicked}) {
        Click(ad->button.Get());
        ads->Finish(result);
        app->Step();
    }
    EXPECT_EQ(Coins(), 80);
    EXPECT_EQ(transactions, (std::vector<std::string>{"Shop Reward", "Shop Reward"}));
    EXPECT_EQ(saves->saves, 2);
    // Now affordable.
    EXPECT_TRUE(Part<MoneyBuyButton>()->button->interactable());
}

TEST_F(ShopButtonsTest, AdButtonReportsHowTheAdEnded) {
    Tap("ruby");
    app->Step();
    auto* ad = Part<AdButton>();
    std::vector<std::string> ends;
    auto started = ad->OnAdStarted.Subscribe([&] { ends.push_back("started"); });
    auto watched = ad->OnAdWatched.Subscribe([&] { ends.push_back("watched"); });
    auto closed = ad->OnAdClosed.Subscribe([&] { ends.push_back("closed"); });
    auto failed = ad->OnAdFailed.Subscribe([&] { ends.push_back("failed"); });
    // Queued results complete at once, so the three clicks need no Finish and no step. Every
    // attempt reports its start first; only Closed is reported as closed, while the other two
    // count as failures.
    ads->results = {AdWatchResult::NotAvailable, AdWatchResult::Closed, AdWatchResult::OnCooldown};
    for (int i = 0; i < 3; ++i) ad->OnClick();
    EXPECT_EQ(ends, (std::vector<std::string>{"started", "failed", "started", "closed", "started", "failed"}));
}

TEST_F(ShopButtonsTest, UseButtonEquipsAndHides) {
    Tap("pearl");
    // Drops the signals from the tap, so that the list holds only what the button itself fired.
    fired.clear();
    Click(Part<UseItemButton>()->button.Get());
    EXPECT_EQ(fired, (std::vector<std::string>{"chosen pearl"}));
    EXPECT_TRUE(shop->FindItem("pearl")->IsCurrentChosen());
    EXPECT_EQ(Visible(), "");
}

TEST(CurrenciesViewSettingsTest, FormatsWholeNumbersIntoTheTexts) {
    const CurrenciesViewSettings view;
    EXPECT_EQ(view.GetCoinsViewText(50), "<sprite=\"coin\" index=0> 50");
    // The fraction is cut off, not rounded: 1250.7 shows as 1250, never as more than the player
    // has.
    EXPECT_EQ(view.GetCoinsViewText(1250.7), "<sprite=\"coin\" index=0> 1250");
    EXPECT_EQ(view.GetAdsViewText(2), "<sprite=\"ad\" index=0> 2");
}

}  // namespace
}  // namespace Veltro::Granulo::ShopWindowTesting
