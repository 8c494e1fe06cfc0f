#pragma once
#include <string>

#include "framework/wallet/WalletTypes.h"

namespace Veltro::Granulo {

// Switches "Life" off unless the remote LivesConfig enables lives; read at each access.
class LivesBlockProvider final : public Orvane::Wallet::ICurrencyBlockProvider {
public:
    std::string Currency() const override;
    bool IsBlocked() const override;
};

}  // namespace Veltro::Granulo
