/*
 * Registers the advertising services, their signals and the interstitial settings in the
 * container. A binding only describes how to build an object, so the facade can be bound ahead of
 * the services it needs, as long as they are all bound before it is resolved.
 */
#include "framework/advertising/AdvertisingInstaller.h"

#include "framework/advertising/AdServices.h"
#include "framework/advertising/AdSignals.h"
#include "framework/advertising/Advertiser.h"
#include "framework/debug_panel/DebugOptions.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/utils/CoroutineProvider.h"
#include "platform/clock/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/signals/SignalInstaller.h"

namespace Orvane::Advertising {

using Engine::Di::Container;

void AdvertisingInstaller::InstallBindings(Container& container) {
    container.BindInterfacesTo<Advertiser>().AsSingle();
    // A clock bound earlier wins, for example one that a test controls; otherwise the system clock
    // is used.
    if (!container.HasBinding<Engine::IClock>()) container.Bind<Engine::IClock>().To<Engine::SystemClock>().AsSingle();
    container.Bind<ITimeProvider>().To<TimeProvider>().AsSingle();
    container.BindInterfacesTo<AdDisabler>().AsSingle().NonLazy();
    container.Bind<IAdsInfoProvider>().To<AdsInfoProvider>().AsSingle();
    container.Bind<IAdCapping>().To<AdCapping>().AsSingle();

    // Declares each signal type the facade fires; a new one needs its line here too.
    Engine::DeclareSignal<RewardedAdRequested>(container);
    Engine::DeclareSignal<RewardedAdStarted>(container);
    Engine::DeclareSignal<RewardedAdWatched>(container);
    Engine::DeclareSignal<InterstitialAdRequested>(container);
    Engine::DeclareSignal<InterstitialAdStarted>(container);
    Engine::DeclareSignal<InterstitialAdWatched>(container);
    Engine::DeclareSignal<BannerRequested>(container);
    Engine::DeclareSignal<BannerStarted>(container);
    Engine::DeclareSignal<BannerWatched>(container);

    container.BindInterfacesTo<InterstitialsAvailabilityController>().AsSingle();
    container.BindInterfacesTo<AdvertisingInitializer>().AsSingle().NonLazy();
    // Bound under both types so that the instance read by the capping and the facade is also the
    // one whose Initialize sets the switch.
    container.Bind<InterstitialConfig, Engine::Di::IInitializable>()
        .FromMethod([](Container& c) {
            const auto data = Engine::LoadSettings<InterstitialConfigData>(SettingsFolder);
            return std::make_shared<InterstitialConfig>(c.Resolve<IInterstitialsAvailabilityController>(), data.General);
        })
        .AsSingle();
}

}  // namespace Orvane::Advertising
