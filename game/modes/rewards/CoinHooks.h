#pragma once
#include <string>

#include "framework/wallet/WalletTypes.h"

namespace Veltro::Granulo {

// Switches "Coin" off unless the remote CoinConfig has coins; read at each access.
class CoinBlockProvider final : public Orvane::Wallet::ICurrencyBlockProvider {
public:
    std::string Currency() const override;
    bool IsBlocked() const override;
};

// The first-start "Coin" balance from the remote CoinConfig.initialCoins.
class CoinInitialValueProvider final : public Orvane::Wallet::IInitialValueProvider {
public:
    std::string Currency() const override;
    int Amount() const override;
};

}  // namespace Veltro::Granulo
