/*
 * Turns each screen before play into a task that the start sequence can await. The explanation and
 * the instructions go to free functions that get the mode's window creator, while the countdown
 * and the interstitial go to objects found through providers.
 */
#include "game/modes/wiring/StartScreens.h"

#include <utility>

#include "framework/input/IInputProvider.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/Splash.h"
#include "platform/signals/SignalInstaller.h"
#include "game/modes/prepare/GoalExplanationWindow.h"
#include "game/modes/start/LevelStartedCommands.h"
#include "game/modes/tutorials/InstructionWindowGranulo.h"

namespace Veltro::Granulo {

LevelStartScreens::LevelStartScreens(std::shared_ptr<Orvane::Ui::WindowCreator> windows,
                                     std::shared_ptr<Modes::ModesOrderController> modesOrder,
                                     std::shared_ptr<Orvane::Utils::IProvider<CountDownView>> countDown,
                                     std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> ads)
    : windows_(std::move(windows)),
      modesOrder_(std::move(modesOrder)),
      countDown_(std::move(countDown)),
      ads_(std::move(ads)) {}

Engine::Task<bool> LevelStartScreens::ShowExplanation() { return ShowGoalExplanation(*windows_); }

Engine::Task<void> LevelStartScreens::ShowInstructionsAtFirstLevel() {
    // Without the Modes:: qualifier the name would resolve to this member, which takes no
    // arguments.
    return Modes::ShowInstructionsAtFirstLevel(*windows_, *modesOrder_);
}

Engine::Task<void> LevelStartScreens::CountDown() {
    // The provider is asked when the step runs, so a view registered after construction is still
    // found.
    if (CountDownView* view = countDown_->Instance()) co_await view->CountDown();
}

Engine::Task<void> LevelStartScreens::TryShowInterstitial() {
    if (BrakkaProvider* ads = ads_->Instance()) co_await ads->TryShowInterstitial();
}

void BindLevelStartScreens(Engine::Di::Container& mode) { mode.BindSingle<LevelStartScreens, ILevelStartScreens>(); }

// Includes the common binding, so calling BindLevelStartScreens as well would bind
// ILevelStartScreens twice.
void BindAlphaStartScreens(Engine::Di::Container& mode) {
    BindLevelStartScreens(mode);
    // The goal explanation's interstitial.
    mode.BindInterfacesTo<BrakkaInterstitialAds>().AsSingle();
}

}  // namespace Veltro::Granulo
