#pragma once
#include <memory>

#include "framework/wallet/IWallet.h"
#include "game/modes/rewards/LevelRewardSettings.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Text;
}

namespace Veltro::Granulo {

// The coins of a completed level, on the level completing window.
class LevelReward : public Engine::Component {
public:
    void Construct(std::shared_ptr<LevelRewardSettings> levelRewardSettings,
                   std::shared_ptr<Orvane::Wallet::IWallet> wallet);

    Engine::ObjectRef<Engine::Ui::Text> label;

    // The remote CoinConfig.coinsPerLevel, read at each access.
    static int RewardAmount();
    // Adds multiplier x RewardAmount "Coin" with "LevelReward"; only the first claim pays.
    void Claim(int multiplier);
    bool Claimed() const { return claimed_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<LevelRewardSettings> levelRewardSettings_;
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    bool claimed_ = false;
};

}  // namespace Veltro::Granulo
