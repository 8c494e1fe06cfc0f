/*
 * Listens for completed wallet transactions and picks out those worth an analytics event by
 * searching their info text. The match is on plain substrings, so rewording an info text where the
 * transaction is made silently stops its event.
 */
#include "game/meta/analytics/ShopAnalyticsEventRouter.h"

#include "framework/wallet/WalletTypes.h"
#include "game/flow/modes/GameModesController.h"
#include "game/meta/analytics/GameModeAnalyticsEventRouter.h"

namespace Veltro::Granulo {

void ShopAnalyticsEventRouter::Initialize() {
    subscription_ = signalBus_->Subscribe<Orvane::Wallet::TransactionCompleted>(
        [this](const Orvane::Wallet::TransactionCompleted& signal) { OnTransaction(signal); });
}

void ShopAnalyticsEventRouter::OnTransaction(const Orvane::Wallet::TransactionCompleted& signal) {
    const std::string& info = signal.Transaction.Info;
    // Revive purchases are kept out of this branch; they send nothing unless the text also holds
    // "Life_RV".
    if (info.find("Purchased: ") != std::string::npos && info.find("revive") == std::string::npos) {
        // Currency "Coin" with an amount printed as 500 gives "Coins_500".
        GameModeAnalyticsEventRouter::SendEvent(*brakka_,
                                                signal.Currency + "s_" + signal.Transaction.Amount.ToString());
    } else if (info.find("Life_RV") != std::string::npos) {
        // The level is read when the transaction arrives, from the mode current at that moment.
        const int level = gameModesController_->CurrentMode()->LevelProvider().CurrentLevelNumber();
        GameModeAnalyticsEventRouter::SendEvent(*brakka_, "BuyLifeRV_" + std::to_string(level));
    }
}

}  // namespace Veltro::Granulo
