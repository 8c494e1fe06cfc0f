#pragma once
#include <string>

#include "framework/core/Modules.h"

namespace Orvane::Wallet {

// The wallet module: the wallet (created with the container), the account factory,
// TransactionCompleted, WalletSettings and CurrencyIconSettings from "Settings".
class WalletInstaller final : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Orvane.Wallet"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Orvane::Wallet
