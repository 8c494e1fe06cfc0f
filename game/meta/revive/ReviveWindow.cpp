/*
 * Picks the panel that suits the configuration and turns its outcome into one of three endings:
 * revived, rejected or restarted. Setup chooses and starts the panel, whose success comes back to
 * ActionResult. All endings pass through Close, where wasRevived_ and rejected_ ensure that at
 * most one of OnSuccess and OnReject runs.
 */
#include "game/meta/revive/ReviveWindow.h"

#include "framework/ui/WindowCreator.h"
#include "framework/wallet/IWallet.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/revive/ReviveMethods.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

namespace {

// A config that is not there reads as false.
template <class T>
bool Flag(const std::shared_ptr<T>& config, bool T::*field) {
    return config && (*config).*field;
}

}  // namespace

void ReviveWindow::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                             std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                             std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka,
                             std::shared_ptr<Modes::GameModesController> gameModesController) {
    wallet_ = std::move(wallet);
    windowCreator_ = std::move(windowCreator);
    brakka_ = std::move(brakka);
    gameModesController_ = std::move(gameModesController);
}

void ReviveWindow::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

void ReviveWindow::Setup(FailReason reason) {
    failReason_ = reason;
    // The first match wins. With useBrakka on, coins off and lives on, the choice is rvMethod;
    // with useBrakka off, the other flags do not matter.
    if (!Flag(BrakkaConfig::Config, &BrakkaConfig::useBrakka)) currentMethod_ = noBrakkaMethod;
    else if (Flag(CoinConfig::Config, &CoinConfig::hasIAPBasedCoins)) currentMethod_ = coinsMethod;
    else if (Flag(LivesConfig::Config, &LivesConfig::hasLives)) currentMethod_ = rvMethod;
    else currentMethod_ = noLivesMethod;

    ReviveMethod* method = currentMethod_.Get();
    if (!method) return;
    // Subscribed before the panel is activated, so no result can come too early to be heard.
    actionResult_ = method->OnActionEndedSuccessful.Subscribe([self = Engine::ObjectRef<ReviveWindow>(this)](bool result) {
        if (auto* w = self.Get()) w->ActionResult(result);
    });
    SetupTitle(reason);
    method->gameObject().SetActive(true);
}

void ReviveWindow::SetupTitle(FailReason reason) {
    ReviveMethod* method = currentMethod_.Get();
    if (!method || !method->GetTitleText()) return;
    method->GetTitleText()->SetText(reason == FailReason::Moves ? "Out of moves" : "Out of space");
}

void ReviveWindow::ActionResult(bool result) {
    // One revive per window: a late or repeated success after a revive or a close is ignored.
    if (!result || wasRevived_ || IsClosing()) return;
    // Set before the callback and Close, so that Close does not treat the revive as a rejection.
    wasRevived_ = true;
    // Called through a copy, so the callback may replace OnSuccess while it runs.
    auto onSuccess = OnSuccess;
    if (onSuccess) onSuccess();
    Close();
}

void ReviveWindow::Close() {
    Engine::ObjectRef<ReviveWindow> self(this);
    Window::Close();
    // Closing may destroy the window, so self is tested before any member is read. A second Close
    // does not reject again.
    if (!self || wasRevived_ || rejected_) return;
    rejected_ = true;
    auto onReject = OnReject;
    if (onReject) onReject();
}

void ReviveWindow::RestartLevel() {
    std::shared_ptr<Engine::SignalBus> bus;
    // Fetched before Close, after which the window's members may be gone. Closing also runs
    // OnReject here, ahead of the LevelRestarting signal.
    if (gameModesController_ && gameModesController_->CurrentMode()) bus = gameModesController_->CurrentMode()->SignalBus();
    // A window already closing sends no restart, so a double press restarts once.
    if (IsClosing()) return;
    Close();
    if (bus) bus->Fire(LevelRestarting{});
}

}  // namespace Veltro::Granulo
