/*
 * Answers the wallet's questions about coins from the remote config; while there is no config,
 * coins are blocked and the starting amount is zero.
 */
#include "game/modes/rewards/CoinHooks.h"

#include "framework/currencies/Money.h"
#include "game/meta/config/RemoteConfigs.h"

namespace Veltro::Granulo {

std::string CoinBlockProvider::Currency() const { return Orvane::Currencies::Currencies::Coin; }

bool CoinBlockProvider::IsBlocked() const {
    const auto config = CoinConfig::Config;
    // Blocked takes either reason: no config, or one without hasIAPBasedCoins.
    return !(config && config->hasIAPBasedCoins);
}

std::string CoinInitialValueProvider::Currency() const { return Orvane::Currencies::Currencies::Coin; }

int CoinInitialValueProvider::Amount() const {
    const auto config = CoinConfig::Config;
    return config ? config->initialCoins : 0;
}

}  // namespace Veltro::Granulo
