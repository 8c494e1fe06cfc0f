/*
 * Binds the desktop publisher services into the container and sets off their start-up. The eager
 * DesktopBrakkaStarter ends the lifecycle's initialisation, which in turn initialises the store,
 * while BrakkaRemoteConfig passes the same event and the remote values on to the game's
 * configuration. Presenters, the event sink and the payment sheet are looked up with TryResolve,
 * so a host may leave them unbound.
 */
#include "game/meta/sdk_bridge/BrakkaServices.h"

#include "framework/utils/Provider.h"
#include "game/meta/coinpacks/InAppPurchase.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/sdk_bridge/TessivoController.h"
#include "platform/clock/Clock.h"
#include "platform/sdk/DesktopBrakka.h"
#include "platform/sdk/DesktopStore.h"
#include "platform/sdk/StandIn.h"

namespace Veltro::Granulo {

// Translates the services' result into the game's own type, keeping only the success flag, so
// configuration code need not know the services' types.
void BrakkaRemoteConfig::SubscribeOnInitFinishedEvent(std::function<void(const BrakkaInitResult&)> callback) {
    lifecycle_->SubscribeOnInitFinishedEvent(
        [callback = std::move(callback)](const Engine::Sdk::InitResult& result) { callback({result.success}); });
}

std::optional<std::string> BrakkaRemoteConfig::ItemValues(std::string_view key) const {
    return values_->ItemValues(key);
}

DesktopBrakkaStarter::DesktopBrakkaStarter(std::shared_ptr<Engine::Sdk::BrakkaLifecycle> lifecycle,
                                           std::shared_ptr<Engine::Sdk::DesktopStore> store)
    : lifecycle_(std::move(lifecycle)), store_(std::move(store)) {
    // The lifecycle holds this callback, so it gets a weak pointer: the subscription alone must
    // not keep the store alive.
    std::weak_ptr<Engine::Sdk::DesktopStore> weakStore = store_;
    lifecycle_->SubscribeOnInitFinishedEvent([weakStore](const Engine::Sdk::InitResult&) {
        if (auto alive = weakStore.lock()) alive->Initialize();
    });
    // Must follow the subscription above, so that the store is already listening when the event is
    // raised.
    lifecycle_->FinishInitialization();
}

void BrakkaInstaller::InstallBindings(Engine::Di::Container& container) {
    using namespace Engine::Sdk;
    // One instance serves both contracts: the starter finishes initialisation on the concrete
    // type, and subscribers listen through the interface. Separate objects would leave those
    // subscribers without the event.
    container.Bind<BrakkaLifecycle, IBrakkaLifecycle>().FromInstance(std::make_shared<BrakkaLifecycle>());
    container.Bind<IBrakkaAds>()
        .FromMethod([](Engine::Di::Container& c) {
            // The clock is required, the presenter optional: the ads object receives an empty
            // pointer when none is bound.
            return std::make_shared<DesktopBrakkaAds>(Engine::LoadSettings<BrakkaAdsSettings>(BrakkaSettingsFolder),
                                                      c.Resolve<Engine::IClock>(), c.TryResolve<IAdPresenter>());
        })
        .AsSingle();
    // The host may give the events a line sink (the data folder's analytics log).
    container.Bind<BrakkaEventLog, IBrakkaEvents>()
        .FromMethod([](Engine::Di::Container& c) { return std::make_shared<BrakkaEventLog>(c.TryResolve<IEventLogSink>()); })
        .AsSingle();
    container.Bind<BrakkaRemoteValues, IBrakkaRemoteValues>()
        .FromMethod([](Engine::Di::Container& c) {
            // A bound RemoteProfile with folder "Test" makes the values come from "Test"; without
            // a profile the default folder is used.
            auto profile = c.TryResolve<RemoteProfile>();
            return std::make_shared<BrakkaRemoteValues>(profile ? profile->folder : BrakkaRemoteValues::DefaultFolder);
        })
        .AsSingle();
    container.Bind<BrakkaPrivacyScreen, IBrakkaPrivacy>()
        .FromMethod([](Engine::Di::Container& c) {
            return std::make_shared<BrakkaPrivacyScreen>(c.TryResolve<IPrivacyPresenter>());
        })
        .AsSingle();
    // The starter asks for the concrete store and the game for IInAppPurchase. Binding both to a
    // single object means the store that gets initialised is the one that sells.
    container.Bind<DesktopStore, IInAppPurchase>()
        .FromMethod([](Engine::Di::Container& c) {
            return std::make_shared<DesktopStore>(Engine::LoadSettings<BrakkaStoreSettings>(BrakkaSettingsFolder),
                                                  c.TryResolve<IPaymentSheet>());
        })
        .AsSingle();
    // Completions the store reports again pay nothing more, whichever coins store shows them.
    container.BindSingle<CompletedPurchases>();
    container.BindInterfacesTo<BrakkaRemoteConfig>().AsSingle();
    // The starter does its work in its constructor. Without NonLazy it would be made only on
    // request, and initialisation might not finish.
    container.BindSingle<DesktopBrakkaStarter>().NonLazy();
    // BrakkaProvider is a component rather than a service made here, so a holder is bound in its
    // place. Registration and lookup go through two interfaces of the same object and must share
    // it.
    auto provider = std::make_shared<Orvane::Utils::Provider<BrakkaProvider>>();
    container.Bind<Orvane::Utils::IProvider<BrakkaProvider>, Orvane::Utils::IRegistry<BrakkaProvider>>()
        .FromInstance(provider);
    auto tessivo = std::make_shared<Orvane::Utils::Provider<TessivoController>>();
    container.Bind<Orvane::Utils::IProvider<TessivoController>, Orvane::Utils::IRegistry<TessivoController>>()
        .FromInstance(tessivo);
}

}  // namespace Veltro::Granulo
