/*
 * In-memory fakes of the services the shop depends on (ads, wallet, save scheduler and item), with
 * a warning recorder and a fixed price table. Tests steer a fake through its public fields and
 * afterwards read what it recorded. An ad either ends at once with a queued result or stays open
 * until the test ends it, which makes it possible to inspect the shop while an ad is running.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/advertising/AdInterfaces.h"
#include "framework/saves/SaveContext.h"
#include "framework/wallet/IWallet.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/IShopItem.h"
#include "platform/core/Log.h"
#include "platform/tasks/Task.h"

namespace ShopTesting {

using Orvane::Advertising::AdWatchResult;
using Orvane::Currencies::Money;

// Rewarded ads that end with the queued results, or stay open until Finish when none is queued.
class FakeAdvertiser final : public Orvane::Advertising::IAdvertiser {
public:
    bool HasInterstitialVideos() const override { return false; }
    bool HasInterstitialAndNotCapped(const std::string&) const override { return false; }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return false; }
    Engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interChanged; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(std::string) override { return Engine::FromResult(AdWatchResult::Disabled); }
    bool HasRewardedVideos() const override { return available; }
    bool HasRewardedVideoAndNotCapped(const std::string& placement) const override {
        // Recorded even when the answer is no, so a test can check the placement of a request that
        // never led to an ad. The list is mutable because the query is const.
        asked.push_back(placement);
        return available && !capped;
    }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardChanged; }
    // Queued results are used up in order, each as a task that is already completed. With none
    // queued, a completion source is stored and its open task returned. The placement is recorded
    // either way.
    Engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override {
        shown.push_back(placement);
        if (!results.empty()) {
            const auto result = results.front();
            results.pop_front();
            return Engine::FromResult(result);
        }
        pending.emplace_back();
        return pending.back().Task();
    }
    // Ends the ad that has been open longest. At least one must be pending, because front on an
    // empty deque is undefined.
    void Finish(AdWatchResult result) {
        auto source = pending.front();
        // Removed before the result is set, so if code resumed by the result opens another ad, the
        // deque no longer holds the finished one.
        pending.pop_front();
        source.SetResult(result);
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    Engine::Event<const Orvane::Advertising::AdRevenueInfo&>& RevenueReceived() override { return revenue; }
    bool RequestInterstitial(const std::string&, int) override { return false; }
    bool RequestRewarded(const std::string&) override { return available; }

    // With capped set, HasRewardedVideos still says yes and only the query by placement says no.
    bool available = true;
    bool capped = false;
    std::deque<AdWatchResult> results;
    std::deque<Engine::TaskCompletionSource<AdWatchResult>> pending;
    std::vector<std::string> shown;
    mutable std::vector<std::string> asked;

private:
    Engine::Event<bool> interChanged, rewardChanged;
    Engine::Event<const Orvane::Advertising::AdRevenueInfo&> revenue;
};

struct Spend {
    Money money;
    std::string info;
};

// Balances per currency; records every change with its reason.
class FakeWallet final : public Orvane::Wallet::IWallet {
public:
    Orvane::Wallet::WalletSaveBehaviour SaveLogic() const override { return {}; }
    void SetSaveLogic(Orvane::Wallet::WalletSaveBehaviour) override {}
    Orvane::Currencies::Amount GetAmountOf(const std::string& currency) const override {
        const auto it = balances.find(currency);
        // A currency that was never added counts as zero, and asking for it does not create an
        // entry.
        return it == balances.end() ? 0.0 : it->second;
    }
    bool HasAmountOf(const Money& money) const override { return GetAmountOf(money.Currency) >= money.Amount; }
    const Orvane::Wallet::Account* GetAccount(const std::string&) const override { return nullptr; }
    void Add(const Money& money, const std::string& info) override {
        balances[money.Currency] += money.Amount.value;
        added.push_back({money, info});
    }
    // While spends are refused this says yes whatever the balance, so that a buyer gets as far as
    // TrySpend.
    bool CanSpend(const Money& money) const override { return refuseSpends ? true : HasAmountOf(money); }
    bool TrySpend(const Money& money, const std::string& info) override {
        // Counts refused attempts too, whereas spent lists only the successful ones. Zero calls
        // therefore means the buyer stopped before trying.
        ++spendCalls;
        if (refuseSpends || !HasAmountOf(money)) return false;
        balances[money.Currency] -= money.Amount.value;
        spent.push_back({money, info});
        return true;
    }

    std::map<std::string, double> balances;
    std::vector<Spend> spent, added;
    int spendCalls = 0;
    // CanSpend says yes but the spend is refused (the balance changed elsewhere).
    bool refuseSpends = false;
};

// Counts the requests to save and writes nothing.
struct CountingScheduler final : Orvane::Saves::ISaveScheduler {
    int saves = 0;
    void ScheduleSave() override { ++saves; }
};

// A bare item that records what the shop does to it.
class FakeItem final : public Veltro::Granulo::IShopItem {
public:
    explicit FakeItem(std::string id, Veltro::Granulo::ShopGroup group = Veltro::Granulo::ShopGroup::Sand)
        : id_(std::move(id)), group_(group) {}
    const std::string& Id() const override { return id_; }
    std::string Name() const override { return id_; }
    bool IsBought() const override { return bought; }
    bool CanUnlock() const override { return true; }
    bool IsSelected() const override { return false; }
    bool IsCurrentChosen() const override { return false; }
    bool IsNew() const override { return isNew; }
    const std::string& PreviewModel() const override { return id_; }
    void GiveToPlayer() override {
        bought = true;
        // Counted separately because bought would look the same after a second delivery.
        ++given;
    }
    void Select() override {}
    void Choose() override {}
    Veltro::Granulo::ShopGroup ShopGroup() const override { return group_; }

    bool bought = false;
    bool isNew = false;
    int given = 0;

private:
    std::string id_;
    Veltro::Granulo::ShopGroup group_;
};

// Collects warnings.
class WarningCapture {
public:
    // The callback captures this, so the object has to stay where it was built. lines is declared
    // before the subscription: it exists before the first message can arrive, and the subscription
    // is released before it is destroyed.
    WarningCapture()
        : subscription_(Engine::Log::Listen([this](Engine::LogLevel level, std::string_view text) {
              // Stores a copy of the text, since a string_view owns nothing and may not outlast
              // the call.
              if (level == Engine::LogLevel::Warning) lines.emplace_back(text);
          })) {}
    std::vector<std::string> lines;

private:
    Engine::Log::Subscription subscription_;
};

// Prices: "ruby" 50 Coin, "onyx" 3 ads, "both" 10 Coin and 1 ad, "free" 0 ads.
inline std::shared_ptr<Veltro::Granulo::ShopsConfigs> TestConfigs() {
    // Each call builds a new object, so a test can change its prices without affecting another.
    auto configs = std::make_shared<Veltro::Granulo::ShopsConfigs>();
    configs->shopConfig.coinsPerAd = 25;
    configs->itemPriceConfig = {{"ruby", 50, "Coin"}, {"both", 10, "Coin"}};
    // "free" is listed with 0 rather than left out, which lets a test tell a price of zero ads
    // from no ad price.
    configs->itemAdsConfig = {{"onyx", 3}, {"both", 1}, {"free", 0}};
    return configs;
}

}  // namespace ShopTesting
