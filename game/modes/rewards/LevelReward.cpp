/*
 * Shows the coins for a completed level and pays them into the wallet once, reading the remote
 * amount afresh for the label and for the payment.
 */
#include "game/modes/rewards/LevelReward.h"

#include <string>

#include "framework/currencies/Money.h"
#include "game/meta/config/RemoteConfigs.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

void LevelReward::Construct(std::shared_ptr<LevelRewardSettings> levelRewardSettings,
                            std::shared_ptr<Orvane::Wallet::IWallet> wallet) {
    levelRewardSettings_ = std::move(levelRewardSettings);
    wallet_ = std::move(wallet);
}

int LevelReward::RewardAmount() {
    const auto config = CoinConfig::Config;
    return config ? config->coinsPerLevel : 0;
}

void LevelReward::Awake() {
    if (auto* text = label.Get()) text->SetText("+" + std::to_string(RewardAmount()));
}

void LevelReward::Claim(int multiplier) {
    // One window, one reward: a second press or a late doubled claim pays nothing.
    if (claimed_) return;
    // Set before the wallet is called, so a claim made from inside Add returns early.
    claimed_ = true;
    // A multiplier of 2 at 15 coins per level pays 30; without a config it adds 0 and still uses
    // up the claim.
    const double coins = static_cast<double>(multiplier) * RewardAmount();
    wallet_->Add(Orvane::Currencies::Money(Orvane::Currencies::Currencies::Coin, coins), "LevelReward");
}

}  // namespace Veltro::Granulo
