/*
 * Runs the two windows that end a level and turns the player's choice into a signal on the
 * injected bus. In the completing window the claim, next and video buttons all lead to GoOn, which
 * claims the reward if there is one to claim, records the choice, fires LevelCompleted and closes.
 * The failing window charges a life in Start and decides its signal only in BeforeClosing, from
 * the retrying_ flag that Retry sets. Injection has to come before Start, which already uses the
 * injected objects.
 */
#include "game/flow/windows/LevelResultWindows.h"

#include <string>

#include "framework/currencies/Money.h"
#include "framework/wallet/IWallet.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/score/ScoreSave.h"
#include "game/modes/rewards/LevelReward.h"
#include "game/modes/moves/MovesController.h"
#include "game/meta/stores/StoreWindows.h"
#include "framework/ui/WindowCreator.h"
#include "platform/engine/GameObject.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

// --- LevelCompletingWindow

void LevelCompletingWindow::Construct(std::shared_ptr<LevelBased::LevelCompleteButtonPressedCheck> buttonPressedCheck,
                                      std::shared_ptr<Engine::SignalBus> signalBus,
                                      std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka,
                                      Engine::Di::Optional<ScoreManager> scoreManager) {
    buttonPressedCheck_ = std::move(buttonPressedCheck);
    signalBus_ = std::move(signalBus);
    brakka_ = std::move(brakka);
    scoreManager_ = std::move(scoreManager);
}

void LevelCompletingWindow::Start() {
    // A missing coin config counts as coins off. The two panels always get opposite states.
    const bool coinsOn = CoinConfig::Config && CoinConfig::Config->hasIAPBasedCoins;
    if (auto* panel = coinsMethod.Get()) panel->SetActive(coinsOn);
    if (auto* panel = noCoinsMethod.Get()) panel->SetActive(!coinsOn);
    if (auto* label = scoreLabel.Get(); label && scoreManager_) label->SetText(std::to_string(scoreManager_->CurrentValue));

    // The handlers hold a handle instead of a bare this, so a click after the window is destroyed
    // is dropped.
    Engine::ObjectRef<LevelCompletingWindow> self(this);
    auto on = [self](void (LevelCompletingWindow::*method)()) {
        return [self, method] {
            if (LevelCompletingWindow* window = self.Get()) (window->*method)();
        };
    };
    if (auto* button = nextButton.Get()) nextClick_ = button->onClick.Subscribe(on(&LevelCompletingWindow::NextButtonClicked));
    if (auto* button = claimButton.Get()) claimClick_ = button->onClick.Subscribe(on(&LevelCompletingWindow::ClaimReward));
    if (auto* button = rvButton.Get()) rvClick_ = button->onClick.Subscribe(on(&LevelCompletingWindow::WatchRewardedVideo));
}

void LevelCompletingWindow::ClaimReward() { GoOn(1); }

void LevelCompletingWindow::NextButtonClicked() { GoOn(0); }

// If claim or next was pressed while the video ran, done_ is already set and GoOn ignores the late
// reward.
void LevelCompletingWindow::DoubleReward(bool watched) {
    if (watched) GoOn(2);
}

void LevelCompletingWindow::WatchRewardedVideo() {
    BrakkaProvider* brakka = brakka_ ? brakka_->Instance() : nullptr;
    if (done_ || watching_ || !brakka) return;
    // Blocks a second request until the callback reports back.
    watching_ = true;
    if (auto* button = rvButton.Get()) button->SetInteractable(false);
    // The answer can come after the window is gone, hence the handle. An unwatched video enables
    // the button again for another try.
    brakka->TryShowRewardedVideo([self = Engine::ObjectRef<LevelCompletingWindow>(this)](bool watched) {
        LevelCompletingWindow* window = self.Get();
        if (!window) return;
        window->watching_ = false;
        if (!watched) {
            if (auto* button = window->rvButton.Get()) button->SetInteractable(true);
        }
        window->DoubleReward(watched);
    });
}

// The shared end of all three ways: 0 skips the claim, 1 claims the plain reward, 2 the doubled
// one. A watched video, for example, runs DoubleReward(true), GoOn(2), then Claim(2).
void LevelCompletingWindow::GoOn(int rewardMultiplier) {
    if (done_) return;
    done_ = true;
    if (rewardMultiplier > 0) {
        if (LevelReward* reward = levelReward.Get()) reward->Claim(rewardMultiplier);
    }
    // Recorded before the signal, so handlers of LevelCompleted already find the choice.
    buttonPressedCheck_->SetButtonPressed(LevelBased::LevelCompleteButtonPressedCheck::ButtonPressed::NextLevel);
    // A handler may destroy the window, so Close runs only if it still exists.
    Engine::ObjectRef<LevelCompletingWindow> self(this);
    signalBus_->Fire<LevelCompleted>();
    if (self) Close();
}

// --- LevelFailingWindow

void LevelFailingWindow::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                                   std::shared_ptr<Engine::SignalBus> signalBus,
                                   Engine::Di::Optional<ScoreManager> scoreManager,
                                   Engine::Di::Optional<ScoreSave> scoreSave,
                                   Engine::Di::Optional<MovesController> movesController,
                                   Engine::Di::Optional<Orvane::Ui::WindowCreator> windowCreator) {
    wallet_ = std::move(wallet);
    signalBus_ = std::move(signalBus);
    scoreManager_ = std::move(scoreManager);
    scoreSave_ = std::move(scoreSave);
    movesController_ = std::move(movesController);
    windowCreator_ = std::move(windowCreator);
}

namespace {

bool LivesOn() { return LivesConfig::Config && LivesConfig::Config->hasLives; }
const Orvane::Currencies::Money OneLife(Orvane::Currencies::Currencies::Life, 1);

}  // namespace

void LevelFailingWindow::Start() {
    // Charged before Retry can test the balance. Opening with 1 life leaves 0, so Retry leads to
    // the store; opening with 2 leaves 1, so Retry restarts.
    if (LivesOn()) wallet_->TrySpend(OneLife, "Spent life");
    // At 0 moves the title speaks of moves; with 3 left, or without a moves controller, it speaks
    // of space.
    if (auto* label = titleLabel.Get())
        label->SetText(movesController_ && movesController_->CurrentMovesAmount <= 0 ? "Out of moves" : "Out of space");
    if (auto* label = scoreLabel.Get(); label && scoreManager_) label->SetText(std::to_string(scoreManager_->CurrentValue));
    if (auto* label = bestLabel.Get(); label && scoreSave_) label->SetText("Best " + std::to_string(scoreSave_->MaxScore));
    const Engine::ObjectRef<LevelFailingWindow> self(this);
    if (auto* button = closeButton.Get())
        closeClick_ = button->onClick.Subscribe([self] {
            if (LevelFailingWindow* window = self.Get(); window && !window->IsClosing()) window->Close();
        });
    if (auto* button = retryButton.Get())
        retryClick_ = button->onClick.Subscribe([self] {
            if (LevelFailingWindow* window = self.Get()) window->Retry();
        });
}

void LevelFailingWindow::Retry() {
    if (retrying_ || IsClosing()) return;
    // Playing again takes a life: without one, the lives store first.
    if (LivesOn() && !wallet_->CanSpend(OneLife)) {
        // The window stays open and retrying_ stays false, so retry can be pressed again once
        // there is a life.
        if (windowCreator_) windowCreator_->CreateWindow<LivesStoreWindow>();
        return;
    }
    // Must be set before Close, because BeforeClosing reads it to choose the signal.
    retrying_ = true;
    Close();
}

// The close and retry buttons both end here, so a closing window fires one of the two signals,
// after the base class has done its own part.
void LevelFailingWindow::BeforeClosing() {
    Window::BeforeClosing();
    if (retrying_) {
        signalBus_->Fire<LevelRestarting>();
    } else {
        signalBus_->Fire<LevelFailed>();
    }
}

void LevelCompletingWindow::InjectFrom(Engine::Di::Container& container) {
    container.Inject(*this);
    if (LevelReward* reward = levelReward.Get()) container.Inject(*reward);
}

void LevelFailingWindow::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

}  // namespace Veltro::Granulo
