/*
 * Builds the list of modules the game is made of and hands it to the framework's module
 * initializer. Initialize goes through Modules(), so whoever reads the list afterwards sees the
 * same installer objects that were registered. The modes module receives InstallModeTree as a
 * function pointer; nothing in the mode tree is bound while the list is being built.
 */
#include "game/modes/composition/ModulesHolder.h"

#include "framework/advertising/AdvertisingInstaller.h"
#include "framework/analytics/AnalyticsInstaller.h"
#include "framework/core/CoreInstaller.h"
#include "framework/debug_panel/DebugPanelInstaller.h"
#include "framework/feedbacks/FeedbacksInstaller.h"
#include "framework/notifications/Notifications.h"
#include "framework/saves/SavesInstaller.h"
#include "framework/utils/UtilsInstaller.h"
#include "framework/wallet/WalletInstaller.h"
#include "game/flow/areas/LevelBasedInstaller.h"
#include "game/flow/modes/ModesInstaller.h"
#include "game/flow/startup/GameFlowInstaller.h"
#include "game/meta/advertising/FakeAds.h"
#include "game/meta/sdk_bridge/BrakkaServices.h"
#include "game/modes/composition/FrameworkModules.h"
#include "game/modes/composition/ModeInstallers.h"
#include "game/modes/composition/ProtoInstaller.h"

namespace Veltro::Granulo {
namespace {

Orvane::Core::ModuleList BuildModules() {
    // The position of an entry matters where an installer looks at what is already bound.
    // ProtoInstaller binds its own IInterstitialAds only if the container has none yet, so a
    // module that supplies one belongs above it.
    return {
        std::make_shared<Modes::ModesInstaller>(&InstallModeTree),
        std::make_shared<Orvane::Core::CoreInstaller>(),
        std::make_shared<Orvane::Utils::UtilsInstaller>(),
        std::make_shared<Orvane::Wallet::WalletInstaller>(),
        std::make_shared<Orvane::Saves::SavesInstaller>(),
        std::make_shared<Orvane::Input::InputInstaller>(),
        std::make_shared<Orvane::Ui::UiInstaller>(),
        std::make_shared<LevelBased::LevelBasedInstaller>(),
        std::make_shared<Orvane::DebugPanel::DebugPanelInstaller>(),
        std::make_shared<Orvane::Feedbacks::FeedbacksInstaller>(),
        std::make_shared<Orvane::Notifications::AndroidNotificationsInstaller>(),
        std::make_shared<GameFlowInstaller>(),
        std::make_shared<Orvane::Analytics::AnalyticsInstaller>(),
        std::make_shared<Orvane::Analytics::DebugLogAnalyticsInstaller>(),
        std::make_shared<Orvane::Advertising::AdvertisingInstaller>(),
        std::make_shared<FakeAdInstaller>(),
        std::make_shared<BrakkaInstaller>(),
        std::make_shared<ProtoInstaller>(),
    };
}

}  // namespace

const Orvane::Core::ModuleList& ModulesHolder::Modules() {
    // The function-local static is built on the first call, and the language makes that safe when
    // threads race for it. Later calls return the same list, so the reference can be kept.
    static const Orvane::Core::ModuleList modules = BuildModules();
    return modules;
}

void ModulesHolder::Initialize() { Orvane::Core::ModulesInitializer::SetModules(Modules()); }

}  // namespace Veltro::Granulo
