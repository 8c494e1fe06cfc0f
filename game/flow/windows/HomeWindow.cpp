/*
 * Handles the play and store buttons of the home screen. A play press passes the connection check,
 * the lives check and the entry price in turn; a refusal can open a matching window, and a pass
 * hands over to the start button component. That component raises the cover, closes the home
 * window and has the modes controller switch modes, after which the signal to skip home goes out
 * on the current mode's bus. Flags on both objects drop repeated presses.
 */
#include "game/flow/windows/HomeWindow.h"

#include <string>

#include "framework/currencies/Money.h"
#include "framework/ui/WindowCreator.h"
#include "framework/wallet/CurrencyIndicators.h"
#include "framework/wallet/IWallet.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/Splash.h"
#include "game/meta/analytics/GameModeAnalyticsEventRouter.h"
#include "game/meta/buttons/EndlessButtonSetup.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "game/meta/stores/StoreWindows.h"
#include "game/modes/lives/LifeChecker.h"
#include "game/modes/lives/LifeTimer.h"
#include "game/modes/lives/LifeTimerView.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/Brakka.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

using Modes::GameModeType;
using Orvane::Currencies::Currencies;
using Orvane::Currencies::Money;

namespace {

// A missing configuration counts as switched off, here and for coins.
bool LivesOn() { return LivesConfig::Config && LivesConfig::Config->hasLives; }
bool CoinsOn() { return CoinConfig::Config && CoinConfig::Config->hasIAPBasedCoins; }

Engine::Task<void> EnterAndSkipHome(std::shared_ptr<Modes::GameModesController> controller, GameModeType type) {
    // If the wanted mode is already current there is no switch and the signal goes out at once.
    // The bus is looked up after the change, since it belongs to the mode that is current by then.
    if (controller->CurrentModeType() != type) co_await controller->ChangeModeTo(type);
    controller->CurrentMode()->SignalBus()->Fire<SkippingHome>();
}

}  // namespace

// --- SwitchAndStartModeButton

void SwitchAndStartModeButton::Construct(std::shared_ptr<Modes::GameModesController> gameModesController,
                                         std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider) {
    gameModesController_ = std::move(gameModesController);
    splashProvider_ = std::move(splashProvider);
}

Engine::Task<void> SwitchAndStartModeButton::StartLevelMode(GameModeType type) {
    // The flag is set before anything else and not cleared in this method, so a second call has no
    // effect.
    if (started_) return Engine::CompletedTask();
    started_ = true;
    if (ISplash* splash = splashProvider_ ? splashProvider_->Instance() : nullptr) splash->Show().Forget();
    // Copied out before the window closes, so that nothing after Close reads a member.
    auto controller = gameModesController_;
    if (Orvane::Ui::Window* home = homeWindow.Get()) home->Close();
    // This button goes with the home window; the mode change outlives it and is owned by the
    // modes controller, whose entry tasks end with it.
    return EnterAndSkipHome(std::move(controller), type);
}

// --- HomeWindow

void HomeWindow::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                           std::shared_ptr<ConnectionChecker> connectionChecker,
                           std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                           std::shared_ptr<LifeChecker> lifeSpender,
                           std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> checkConnectionPopupProvider,
                           std::shared_ptr<Modes::GameModesController> gameModesController,
                           std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakkaEvents) {
    wallet_ = std::move(wallet);
    connectionChecker_ = std::move(connectionChecker);
    windowCreator_ = std::move(windowCreator);
    lifeSpender_ = std::move(lifeSpender);
    checkConnectionPopupProvider_ = std::move(checkConnectionPopupProvider);
    gameModesController_ = std::move(gameModesController);
    brakkaEvents_ = std::move(brakkaEvents);
}

void HomeWindow::InjectFrom(Engine::Di::Container& container) {
    container.Inject(*this);
    if (auto* lives = livesDisplay.Get()) container.Inject(*lives);
    if (auto* coins = coinsDisplay.Get()) container.Inject(*coins);
    // The lives timer belongs to the modes' shared container; elsewhere no countdown shows.
    if (auto* timer = lifeTimerView.Get(); timer && container.HasBinding<LifeTimer>()) container.Inject(*timer);
}

void HomeWindow::Start() {
    // The click handlers hold this reference rather than this, so a press that arrives after the
    // window is gone does nothing.
    Engine::ObjectRef<HomeWindow> self(this);
    auto play = [self](GameModeType type) {
        if (HomeWindow* home = self.Get()) home->TryToPlay(type).Forget();
    };
    if (auto* button = playButton.Get()) playClick_ = button->onClick.Subscribe([play] { play(GameModeType::Alpha); });
    if (auto* button = playEndlessButton.Get())
        endlessClick_ = button->onClick.Subscribe([play] { play(GameModeType::Beta); });
    if (auto* button = playShapesButton.Get())
        shapesClick_ = button->onClick.Subscribe([play] { play(GameModeType::Gamma); });
    if (auto* lives = livesDisplay.Get(); lives && lives->StoreButton())
        livesStoreClick_ = lives->StoreButton()->onClick.Subscribe([self] {
            if (HomeWindow* home = self.Get()) home->OpenLivesStore();
        });
    if (auto* coins = coinsDisplay.Get(); coins && coins->StoreButton())
        coinsStoreClick_ = coins->StoreButton()->onClick.Subscribe([self] {
            if (HomeWindow* home = self.Get()) home->OpenCoinsStore();
        });
    // Play starts the goal mode: its level, whichever mode is current.
    if (auto* label = levelLabel.Get(); label && gameModesController_ && !gameModesController_->GameModes().empty())
        label->SetText("Level " + std::to_string(
                                      gameModesController_->ModeOf(GameModeType::Alpha)->LevelProvider().CurrentLevelNumber()));
}

Engine::Task<void> HomeWindow::TryToPlay(GameModeType type) {
    const SwitchAndStartModeButton* starter = switchAndStartModeButton.Get();
    // Drops the press while a check is running, while the window is closing or once a mode has
    // been started. The flag is set before the wait, so two quick presses lead to one check and
    // one payment.
    if (checking_ || IsClosing() || (starter && starter->Started())) return Engine::CompletedTask();
    checking_ = true;
    return Play(Engine::ObjectRef<HomeWindow>(this), connectionChecker_, type);
}

// Works on copies handed over by TryToPlay, as the window may be destroyed while the connection
// check runs; the window is looked up again after it.
Engine::Task<void> HomeWindow::Play(Engine::ObjectRef<HomeWindow> self, std::shared_ptr<ConnectionChecker> checker,
                                    GameModeType type) {
    const bool connected = co_await checker->CheckConnection();
    HomeWindow* home = self.Get();
    if (!home) co_return;
    // Cleared before the checks, so a refused player can press again. Nothing is awaited between
    // here and StartLevelMode.
    home->checking_ = false;
    if (!home->PassChecks(connected, type)) co_return;
    if (SwitchAndStartModeButton* starter = home->switchAndStartModeButton.Get())
        starter->StartLevelMode(type).Forget();
}

// Payment comes last because it is the step that spends something: a player who is offline or out
// of lives is turned away before the wallet is touched.
bool HomeWindow::PassChecks(bool connected, GameModeType type) {
    if (!connected) {
        if (auto* popup = checkConnectionPopupProvider_ ? checkConnectionPopupProvider_->Instance() : nullptr)
            popup->Open();
        return false;
    }
    // Only asks whether a life can be used and spends none here. With coins on the player gets the
    // lives store, otherwise the out-of-lives window.
    if (LivesOn() && !lifeSpender_->CanUseLife()) {
        if (brakkaEvents_) GameModeAnalyticsEventRouter::SendRunOutOfLivesEvent(*brakkaEvents_, type, *gameModesController_);
        if (CoinsOn()) {
            windowCreator_->CreateWindow<LivesStoreWindow>();
        } else {
            windowCreator_->CreateWindow<OutOfLivesHomepageWindow>();
        }
        return false;
    }
    return PayEntry(type);
}

// Lets the other modes in free, and Beta too when the price is 0. Otherwise a ticket goes before
// coins: at a price of 300, a player with a ticket and 500 coins keeps the coins, one with only
// 500 coins pays 300, and one with only 200 coins is refused and shown the coins store.
bool HomeWindow::PayEntry(GameModeType type) {
    const int price = EndlessButtonSetup::SurvivalPrice();
    if (type != GameModeType::Beta || price == 0) return true;
    const Money ticket(Currencies::Survival, 1);
    if (wallet_->CanSpend(ticket)) return wallet_->TrySpend(ticket, "Survival");
    const Money coins(Currencies::Coin, price);
    if (wallet_->CanSpend(coins)) return wallet_->TrySpend(coins, "Survival");
    windowCreator_->CreateWindow<CoinsStoreWindow>();
    return false;
}

void HomeWindow::OpenLivesStore() { windowCreator_->CreateWindow<LivesStoreWindow>(); }

void HomeWindow::OpenCoinsStore() { windowCreator_->CreateWindow<CoinsStoreWindow>(); }

void SwitchAndStartModeButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }


}  // namespace Veltro::Granulo
