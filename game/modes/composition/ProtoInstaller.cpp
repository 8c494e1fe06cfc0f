/*
 * Binds the services that live at project level, above the individual modes: cameras, feedbacks,
 * notifications, saved player data, connection checks, remote configuration, pause and privacy.
 * The code only registers types with the container, and the objects get their dependencies when
 * the container creates them. Bindings marked NonLazy are for objects that work on their own, such
 * as listeners and initializers, which no other class has to request. One binding depends on
 * earlier modules: the interstitial ads are bound here only when no other module has done so.
 */
#include "game/modes/composition/ProtoInstaller.h"

#include "framework/debug_panel/DebugOptions.h"
#include "framework/debug_panel/DebugPanel.h"
#include "framework/utils/SettingsBinding.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/field/update/PauseController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/GameSceneLoadedCommand.h"
#include "game/meta/analytics/PlayerRecords.h"
#include "framework/ui/WindowCreator.h"
#include "game/meta/buttons/PrivacyButton.h"
#include "game/meta/config/RemoteConfigsController.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/connection/CheckConnectionSettings.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "game/meta/connection/InternetChecker.h"
#include "game/meta/connection/RepeatedConnectionCheck.h"
#include "game/meta/notifications/RetentionNotifications.h"
#include "framework/utils/ApplicationEventsTracker.h"
#include "game/modes/cameras/GameCamerasController.h"
#include "game/modes/composition/Bindings.h"
#include "game/modes/composition/DebugOptionInstallers.h"
#include "game/modes/prepare/GoalExplanationWindow.h"
#include "game/modes/rewards/WalletHooksInstaller.h"
#include "game/modes/shared/ProtoFeedbacks.h"
#include "game/modes/wiring/WindowTemplateLists.h"
#include "platform/signals/SignalInstaller.h"

namespace Veltro::Granulo {

void BindWindowSettings(Engine::Di::Container& container, const std::string& /*folder*/) {
    // One shared object answers to both contracts, so the instance that gets initialized is the
    // one the windows read. Its templates come from the list in GameWindowTemplates(), not from a
    // settings folder.
    container.Bind<Orvane::Ui::WindowSettings, Engine::Di::IInitializable>()
        .FromMethod([](Engine::Di::Container&) { return std::make_shared<Orvane::Ui::WindowSettings>(GameWindowTemplates()); })
        .AsSingle();
}

// Most steps can change places, but the interstitial check at the end reads the container's state,
// so a binding of IInterstitialAds made by an earlier module wins and the bridge is the fallback.
// Binding it without the check would leave two candidates for one contract.
void ProtoInstaller::InstallBindings(Engine::Di::Container& container) {
    BindProvider<Modes::GameCamerasController>(container);
    container.Install<Modes::ProtoFeedbacksInstaller>();

    BindSave<LastNotificationIdSaveable>(container);
    container.BindSingle<SetUpLocalNotificationsCommand>();
    // Bound by its interfaces alone, so other classes can't ask for it by its own type; NonLazy is
    // what brings it into being.
    container.BindInterfacesTo<RetentionNotificationsOnLeave>().AsSingle().NonLazy();
    // Loaded with its time spans parsed: the intervals and the daily window.
    container.Bind<NotificationsSettings>()
        .FromMethod([](Engine::Di::Container&) { return std::make_shared<NotificationsSettings>(NotificationsSettings::Load()); })
        .AsSingle()
        .NonLazy();

    container.BindInterfacesTo<DebugOptionsInitializer>().AsSingle().NonLazy();

    container.BindSingle<LocalNotificationsSetUp, ISetUpLocalNotifications>();
    container.BindSingle<GameSceneLoadedCommand>();
    // Ties the signal to the command bound just above, so raising GameSceneLoaded runs the command
    // without the sender knowing about it.
    Engine::BindToSignal<GameSceneLoaded, GameSceneLoadedCommand>(container);

    BindWindowSettings(container, SettingsFolder);

    BindSave<PlayerIdSave>(container);
    // Bound under its own type as well as its interfaces, so that other classes can inject it
    // directly. It is paired with the save bound just before it, as DateDataCreator is with its
    // own.
    container.BindInterfacesAndSelfTo<PlayerIdCreator>().AsSingle().NonLazy();
    BindSave<DateDataSave>(container);
    container.BindInterfacesAndSelfTo<DateDataCreator>().AsSingle().NonLazy();

    BindProvider<CheckConnectionPopup>(container);
    container.BindSingle<ConnectionChecker>().NonLazy();
    Orvane::Utils::FromResourceSettings(container.Bind<CheckConnectionSettings>(), SettingsFolder);
    // Verifies the connection from the device's reachability when asked; nothing asks yet.
    container.Install<InternetCheckerInstaller>();

    container.BindSingle<ZelvoRemoteConfigsController, IRemoteConfigsController>();
    container.Install<WalletHooksInstaller>();

    // This pause controller belongs to the project container; the shaped-field mode has its own
    // pause counter in its own list.
    container.BindSingle<PauseController>();
    container.BindInterfacesTo<RepeatedConnectionCheck>().AsSingle().NonLazy();

    // The desktop's privacy screen is a window of the game.
    container.BindInterfacesTo<PrivacyWindowPresenter>().AsSingle();

    // The level start's interstitial chance goes through the publisher bridge.
    if (!container.HasBinding<IInterstitialAds>()) container.BindInterfacesTo<BrakkaInterstitialAds>().AsSingle();
}

}  // namespace Veltro::Granulo
