/*
 * Binds the wallet's coin and life hooks and the level reward settings as single shared instances.
 */
#include "game/modes/rewards/WalletHooksInstaller.h"

#include "game/modes/lives/LivesBlockProvider.h"
#include "game/modes/rewards/CoinHooks.h"
#include "game/modes/rewards/LevelRewardSettings.h"
#include "platform/di/Container.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {

using Orvane::Wallet::ICurrencyBlockProvider;
using Orvane::Wallet::IInitialValueProvider;

void WalletHooksInstaller::InstallBindings(Engine::Di::Container& container) {
    container.Bind<ICurrencyBlockProvider>().To<CoinBlockProvider>().AsSingle();
    // The same interface is bound twice, one provider per currency, so a consumer needs the whole
    // set rather than one of them.
    container.Bind<ICurrencyBlockProvider>().To<LivesBlockProvider>().AsSingle();
    container.Bind<IInitialValueProvider>().To<CoinInitialValueProvider>().AsSingle();
}

void LevelRewardInstaller::InstallBindings(Engine::Di::Container& container) {
    container.Bind<LevelRewardSettings>()
        .FromMethod([](Engine::Di::Container&) {
            // The container gets its own heap copy of the loaded settings, shared by whoever
            // resolves them.
            return std::make_shared<LevelRewardSettings>(Engine::LoadSettings<LevelRewardSettings>("Settings/Granulo"));
        })
        .AsSingle();
}

}  // namespace Veltro::Granulo
