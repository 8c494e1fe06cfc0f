/*
 * Pays the configured number of coins for a watched ad. WatchAdForCoins awaits the ad's result and
 * calls Grant only when it counts as watched; Grant can also be called directly, without an ad.
 */
#include "game/shop/model/ShopCoinReward.h"

#include "framework/advertising/AdInterfaces.h"
#include "framework/currencies/Money.h"
#include "framework/saves/SaveContext.h"
#include "framework/wallet/IWallet.h"
#include "game/shop/configs/ShopsConfigs.h"

namespace Veltro::Granulo {

ShopCoinReward::ShopCoinReward(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                               std::shared_ptr<const ShopsConfigs> configs,
                               std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                               std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser)
    : wallet_(std::move(wallet)),
      configs_(std::move(configs)),
      saveScheduler_(std::move(saveScheduler)),
      advertiser_(std::move(advertiser)) {}

int ShopCoinReward::CoinsPerAd() const { return configs_->shopConfig.coinsPerAd; }

void ShopCoinReward::Grant() {
    wallet_->Add(Orvane::Currencies::Money(Orvane::Currencies::Currencies::Coin, CoinsPerAd()), Reason);
    // Requested after the coins are added, so that the save covers the new balance.
    saveScheduler_->ScheduleSave();
}

Engine::Task<bool> ShopCoinReward::WatchAdForCoins() {
    const auto life = Life();
    const auto result = co_await advertiser_->ShowRewardedAd(Placement);
    // Grant uses the members, so a reward object destroyed during the ad must stop here.
    if (!life->alive) throw Engine::OperationCanceled();
    // Other results end with false, no coins and no save.
    if (!Orvane::Advertising::AdWatchResultExtensions::IsWatched(result)) co_return false;
    Grant();
    co_return true;
}

}  // namespace Veltro::Granulo
