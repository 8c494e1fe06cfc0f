/*
 * Connects the revive flow to its window and binds the ports through which the level flow offers
 * and tries a revive.
 */
#include "game/modes/wiring/RevivePorts.h"

#include "game/flow/time/LevelTimeCounterController.h"
#include "game/meta/revive/ReviveWindow.h"

namespace Veltro::Granulo {

void ReviveWindowOffer::Show(ReviveFailReason reason, std::function<void()> onSuccess, std::function<void()> onReject) {
    auto& window = windows_->CreateWindow<ReviveWindow>();
    window.OnSuccess = std::move(onSuccess);
    window.OnReject = std::move(onReject);
    // Setup comes after both callbacks are stored, so they are in place once the window is set up.
    // Every reason other than Moves is shown as Space.
    window.Setup(reason == ReviveFailReason::Moves ? ReviveWindow::FailReason::Moves : ReviveWindow::FailReason::Space);
}

void BindAlphaRevivePorts(Engine::Di::Container& container) {
    container.BindSingle<ReviveWindowOffer, IReviveOffer>();
    container.BindSingle<TryReviveCommand>();
    container.BindSingle<TryReviveCommandPort, LevelBased::ITryReviveCommand>();
    // This contract is the one in LevelBased, separate from the IReviveOffer that
    // ReviveWindowOffer fills above.
    container.BindSingle<ReviveControllerOffer, LevelBased::IReviveOffer>();
}

}  // namespace Veltro::Granulo
