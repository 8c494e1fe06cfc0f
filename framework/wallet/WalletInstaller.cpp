/*
 * Binds the wallet services, their signal and their settings in the dependency container, each
 * binding as a single shared instance.
 */
#include "framework/wallet/WalletInstaller.h"

#include "framework/wallet/Backpack.h"
#include "framework/wallet/CurrencyIconSettings.h"
#include "framework/wallet/Wallet.h"
#include "platform/di/Container.h"
#include "platform/settings/Settings.h"
#include "platform/signals/SignalInstaller.h"

namespace Orvane::Wallet {

void WalletInstaller::InstallBindings(Engine::Di::Container& container) {
    // Binding the interface and the concrete type together makes both resolve to the same wallet,
    // so balances cannot split between two instances.
    container.Bind<IWallet, Wallet>().To<Wallet>().AsSingle().NonLazy();
    container.Bind<IBackpack>().To<Backpack>().AsSingle();
    // The factory method fetches the signal bus from the container, so a SignalBus must be
    // resolvable when the account factory is first requested.
    container.Bind<IAccountFactory>()
        .FromMethod([](Engine::Di::Container& c) {
            return std::make_shared<AccountFactory>(c.Resolve<Engine::SignalBus>());
        })
        .AsSingle();
    Engine::DeclareSignal<TransactionCompleted>(container);
    container.Bind<WalletSettings>()
        .FromMethod([](Engine::Di::Container&) {
            return std::make_shared<WalletSettings>(Engine::LoadSettings<WalletSettings>("Settings"));
        })
        .AsSingle();
    container.Bind<CurrencyIconSettings>()
        .FromMethod([](Engine::Di::Container&) {
            return std::make_shared<CurrencyIconSettings>(Engine::LoadSettings<CurrencyIconSettings>("Settings"));
        })
        .AsSingle();
}

}  // namespace Orvane::Wallet
