#pragma once
#include <memory>

#include "framework/wallet/IWallet.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The life gate of the play buttons.
class LifeChecker {
public:
    using Inject = Engine::Di::Deps<Orvane::Wallet::IWallet>;
    explicit LifeChecker(std::shared_ptr<Orvane::Wallet::IWallet> wallet) : wallet_(std::move(wallet)) {}

    // A whole life is left; an infinite amount does not count.
    bool CanUseLife() const;
    // Spends one life with "Start Level" when CanUseLife holds.
    bool TryUseLife();

private:
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
};

}  // namespace Veltro::Granulo
