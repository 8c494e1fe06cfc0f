#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Orvane::Wallet {

// The wallet module: the wallet (created with the container), the account factory,
// TransactionCompleted, WalletSettings and CurrencyIconSettings from "Settings".
class WalletInstaller final : public Engine::Di::Installer {
public:
    std::string Name() const { return "Orvane.Wallet"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Orvane::Wallet
