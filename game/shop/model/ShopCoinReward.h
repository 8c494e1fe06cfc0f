#pragma once
#include <memory>

#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

namespace Orvane::Advertising {
class IAdvertiser;
}
namespace Orvane::Saves {
class ISaveScheduler;
}
namespace Orvane::Wallet {
class IWallet;
}

namespace Veltro::Granulo {

struct ShopsConfigs;

// The shop's watch-an-ad coin reward: coinsPerAd coins per watched ad.
class ShopCoinReward final : public Engine::Object {
public:
    static constexpr const char* Reason = "Shop Reward";
    static constexpr const char* Placement = "Shop";

    using Inject = Engine::Di::Deps<Orvane::Wallet::IWallet, ShopsConfigs, Orvane::Saves::ISaveScheduler,
                                    Orvane::Advertising::IAdvertiser>;
    ShopCoinReward(std::shared_ptr<Orvane::Wallet::IWallet> wallet, std::shared_ptr<const ShopsConfigs> configs,
                   std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                   std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser);

    int CoinsPerAd() const;
    // Adds the coins and schedules a save.
    void Grant();
    // Shows one rewarded ad; a watched or clicked one grants the coins.
    Engine::Task<bool> WatchAdForCoins();

private:
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<const ShopsConfigs> configs_;
    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler_;
    std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser_;
};

}  // namespace Veltro::Granulo
