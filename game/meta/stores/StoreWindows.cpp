/*
 * Runs the windows that sell or give lives and the one that warns before a life is lost. Each
 * window gets its services through InjectFrom, then Start connects its buttons to its own methods.
 * Those methods change the wallet, close windows through the window creator or fire
 * SwitchingToHome on the current mode's signal bus. Video results and most clicks come back
 * through an ObjectRef to the window, so a late callback finds nothing and does nothing once the
 * window is gone. A window that offers a video turns its button off for the wait and back on only
 * if the video was not watched.
 */
#include "game/meta/stores/StoreWindows.h"

#include "framework/currencies/Money.h"
#include "platform/di/Container.h"
#include "framework/ui/WindowCreator.h"
#include "framework/wallet/IWallet.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "game/modes/lives/LifeTimer.h"
#include "game/modes/lives/LifeTimerView.h"
#include "game/modes/shared/SettingsWindow.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Granulo {

namespace {

// The single unit of life used here, both for the video rewards and for the price of quitting a
// level.
const Orvane::Currencies::Money OneLife("Life", 1);

// The bridge's video, or a refusal at once when no bridge is registered.
void ShowRewardedVideo(const std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>>& brakka,
                       std::function<void(bool)> callback) {
    // The callback may run before this function returns: with no provider it gets false straight
    // away. Callers must therefore finish their own state changes, such as disabling buttons,
    // before calling.
    BrakkaProvider* provider = brakka ? brakka->Instance() : nullptr;
    if (!provider) {
        callback(false);
        return;
    }
    provider->TryShowRewardedVideo(std::move(callback));
}

// Does nothing when there is no controller, no current mode or no bus, so callers need not check
// whether a level is running.
void FireOnCurrentMode(const std::shared_ptr<Modes::GameModesController>& controller, auto signal) {
    if (!controller || !controller->CurrentMode()) return;
    // The local shared pointer keeps the bus alive while it fires, even if a handler replaces the
    // current mode.
    std::shared_ptr<Engine::SignalBus> bus = controller->CurrentMode()->SignalBus();
    if (bus) bus->Fire(signal);
}

// Subscribes a window's member function to a button. The window is looked up again at each click
// instead of being held by raw pointer, and an unset button gives an empty subscription.
template <class W, class F>
Engine::EventSubscription OnClick(const Engine::ObjectRef<Engine::Ui::Button>& button, W* window, F action) {
    Engine::Ui::Button* b = button.Get();
    if (!b) return {};
    return b->onClick.Subscribe([self = Engine::ObjectRef<W>(window), action] {
        if (W* w = self.Get()) (w->*action)();
    });
}

}  // namespace

// --- LivesStoreWindow

void LivesStoreWindow::Construct(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                                 std::shared_ptr<Modes::GameModesController> gameModesController) {
    windowCreator_ = std::move(windowCreator);
    gameModesController_ = std::move(gameModesController);
}

// Passes each pack's purchase result on through OnPurchaseResult, so listeners need only know this
// window and not its packs. Unset entries in the pack list are skipped.
void LivesStoreWindow::Start() {
    Engine::ObjectRef<LivesStoreWindow> self(this);
    for (auto& purchase : purchasesButtons) {
        if (GameMoneyPurchase* p = purchase.Get())
            subscriptions_.push_back(p->OnPurchaseSucceded.Subscribe([self](bool result) {
                if (auto* w = self.Get()) w->OnPurchaseResult.Raise(result);
            }));
    }
    subscriptions_.push_back(OnClick(closeButton, this, &LivesStoreWindow::Close));
    // The home button is held as a GameObject because HomeButtonState shows or hides it as a
    // whole, so its Button component has to be looked up here.
    if (homeButton)
        if (auto* b = homeButton->GetComponent<Engine::Ui::Button>())
            subscriptions_.push_back(b->onClick.Subscribe([self] {
                if (auto* w = self.Get()) w->GoToHome();
            }));
}

void LivesStoreWindow::HomeButtonState(bool shown) {
    if (auto* home = homeButton.Get()) home->SetActive(shown);
}

void LivesStoreWindow::GoToHome() {
    // CloseAll closes this window too, so the controller is copied first and no member is read
    // afterwards.
    auto controller = gameModesController_;
    if (windowCreator_) windowCreator_->CloseAll();
    FireOnCurrentMode(controller, SwitchingToHome{});
}

// --- OutOfLivesHomepageWindow

void OutOfLivesHomepageWindow::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                                         std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka) {
    wallet_ = std::move(wallet);
    brakka_ = std::move(brakka);
}

void OutOfLivesHomepageWindow::Start() {
    subscriptions_.push_back(OnClick(rvButton, this, &OutOfLivesHomepageWindow::TryToGetLife));
    subscriptions_.push_back(OnClick(closeButton, this, &OutOfLivesHomepageWindow::Close));
}

void OutOfLivesHomepageWindow::TryToGetLife() {
    // Disabled before the request, since a refusal can arrive inside the call: OnVideo would turn
    // the button on, and disabling it afterwards would leave it stuck off.
    if (auto* b = rvButton.Get()) b->SetInteractable(false);
    ShowRewardedVideo(brakka_, [self = Engine::ObjectRef<OutOfLivesHomepageWindow>(this)](bool watched) {
        if (auto* w = self.Get()) w->OnVideo(watched);
    });
}

// An unwatched video leaves the window open with the button usable for another try. A watched one
// adds the life and closes, and the button stays off so that it can't be pressed again during the
// closing.
void OutOfLivesHomepageWindow::OnVideo(bool watched) {
    if (!watched) {
        if (auto* b = rvButton.Get()) b->SetInteractable(true);
        Engine::Log::Message("Did NOT watch RewardedVideo! Failed to Revive.");
        return;
    }
    wallet_->Add(OneLife, "Life_RV");
    Close();
}

// --- OutOfLivesWindow

void OutOfLivesWindow::Construct(std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka,
                                 std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                                 std::shared_ptr<Modes::GameModesController> gameModesController) {
    brakka_ = std::move(brakka);
    wallet_ = std::move(wallet);
    gameModesController_ = std::move(gameModesController);
}

void OutOfLivesWindow::Start() {
    subscriptions_.push_back(OnClick(rvButton, this, &OutOfLivesWindow::TryRToGetLife));
    subscriptions_.push_back(OnClick(homepageButton, this, &OutOfLivesWindow::GoToHomepage));
}

// Both buttons change together, so the player can't leave for home while a video is pending, nor
// ask for a video after choosing to leave.
void OutOfLivesWindow::ButtonsInteractable(bool on) {
    if (auto* b = rvButton.Get()) b->SetInteractable(on);
    if (auto* b = homepageButton.Get()) b->SetInteractable(on);
}

void OutOfLivesWindow::TryRToGetLife() {
    ButtonsInteractable(false);
    ShowRewardedVideo(brakka_, [self = Engine::ObjectRef<OutOfLivesWindow>(this)](bool watched) {
        if (auto* w = self.Get()) w->OnVideo(watched);
    });
}

// The same two outcomes as on the home screen, except that a refusal has to give back the homepage
// button as well.
void OutOfLivesWindow::OnVideo(bool watched) {
    if (!watched) {
        ButtonsInteractable(true);
        Engine::Log::Message("Did NOT watch RewardedVideo! Failed to give Life.");
        return;
    }
    wallet_->Add(OneLife, "Life_RV");
    Close();
}

// Only fires the signal and does not close this window itself; the buttons stay off from here on.
void OutOfLivesWindow::GoToHomepage() {
    ButtonsInteractable(false);
    FireOnCurrentMode(gameModesController_, SwitchingToHome{});
}

// --- LoseProgressWarningWindow

void LoseProgressWarningWindow::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                                          std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator) {
    wallet_ = std::move(wallet);
    windowCreator_ = std::move(windowCreator);
}

void LoseProgressWarningWindow::Start() {
    subscriptions_.push_back(OnClick(continueButton, this, &LoseProgressWarningWindow::Continue));
    subscriptions_.push_back(OnClick(quitButton, this, &LoseProgressWarningWindow::Quit));
}

// The settings window goes first, while this window is still open and its creator pointer is
// certainly valid.
void LoseProgressWarningWindow::CloseWithSettings() {
    if (windowCreator_) windowCreator_->TryClose<Modes::SettingsWindow>();
    Close();
}

void LoseProgressWarningWindow::Continue() {
    // A press during the fade-out is ignored, so the windows are not closed a second time.
    if (!IsClosing()) CloseWithSettings();
}

void LoseProgressWarningWindow::Quit() {
    // A second press during the fade-out must not cost another life.
    if (IsClosing()) return;
    wallet_->TrySpend(OneLife, "Start Level");
    // The handler is copied before closing, so the call below does not depend on this window's
    // members. It may be empty, hence the check.
    auto onQuit = OnQuit;
    CloseWithSettings();
    if (onQuit) onQuit();
}

// --- WindowsCloser

void WindowsCloser::Start() {
    // Each handler captures the target window's reference and not this component. One subscription
    // is kept per button that is set, and a press after the window is gone has no effect.
    for (auto& button : closingButtons) {
        if (Engine::Ui::Button* b = button.Get())
            subscriptions_.push_back(b->onClick.Subscribe([window = closingWindow] {
                if (Orvane::Ui::Window* w = window.Get()) w->Close();
            }));
    }
}

// Skips a window without a timer view, and a container without a LifeTimer binding, before asking
// the container to inject anything.
void InjectLifeTimer(Engine::Di::Container& container, const Engine::ObjectRef<LifeTimerView>& view) {
    if (auto* timer = view.Get(); timer && container.HasBinding<LifeTimer>()) container.Inject(*timer);
}

// The window's own services are injected first, then the nested timer view, which needs its own
// call because it is a separate object.
void LivesStoreWindow::InjectFrom(Engine::Di::Container& container) {
    container.Inject(*this);
    InjectLifeTimer(container, lifeTimerView);
}
void OutOfLivesHomepageWindow::InjectFrom(Engine::Di::Container& container) {
    container.Inject(*this);
    InjectLifeTimer(container, lifeTimerView);
}
void OutOfLivesWindow::InjectFrom(Engine::Di::Container& container) {
    container.Inject(*this);
    InjectLifeTimer(container, lifeTimerView);
}
// This window has no timer view, so injecting itself is enough.
void LoseProgressWarningWindow::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

}  // namespace Veltro::Granulo
