/*
 * Drives the panels that let the player continue or restart after failing. Starting a panel wires
 * its buttons and, with lives on, takes a life; the action then reports through
 * OnActionEndedSuccessful, while retry leads to the window's restart. Clicks, videos and purchases
 * answer through object references, so an answer that comes after the panel is gone is dropped.
 * Construct has to run before Start, which uses the wallet.
 */
#include "game/meta/revive/ReviveMethods.h"

#include "framework/currencies/Money.h"
#include "framework/ui/WindowCreator.h"
#include "framework/wallet/IWallet.h"
#include "game/flow/modes/GameModesController.h"
#include "game/meta/analytics/GameModeAnalyticsEventRouter.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/revive/ReviveWindow.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "game/meta/stores/StoreWindows.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/Brakka.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

namespace {

const Orvane::Currencies::Money OneLife("Life", 1);

// A config that is not there counts as lives off.
bool LivesOn() { return LivesConfig::Config && LivesConfig::Config->hasLives; }

void SetShown(const Engine::ObjectRef<Engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

void SetInteractable(const Engine::ObjectRef<Engine::Ui::Button>& button, bool on) {
    if (auto* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

// --- ReviveMethod

void ReviveMethod::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                             std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                             std::shared_ptr<Modes::GameModeType> gameModeType,
                             std::shared_ptr<Modes::GameModesController> gameModesController,
                             std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka,
                             std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakkaEvents) {
    wallet_ = std::move(wallet);
    windowCreator_ = std::move(windowCreator);
    gameModeType_ = std::move(gameModeType);
    gameModesController_ = std::move(gameModesController);
    brakka_ = std::move(brakka);
    brakkaEvents_ = std::move(brakkaEvents);
}

void ReviveMethod::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

void ReviveMethod::Start() {
    OnPanelStart();
    if (LivesOn()) {
        // The life goes when the panel starts, so Retry asks for a further one. With 2 lives, 1 is
        // left and Retry can warn and restart; with 1 life, none is left and Retry opens the
        // out-of-lives window.
        wallet_->TrySpend(OneLife, "Spent life");
        if (BrakkaProvider* provider = brakka_ ? brakka_->Instance() : nullptr) provider->PlayerLostLife(true);
    }
}

void ReviveMethod::OnPanelStart() {
    subscriptions_.push_back(OnClick(actionButton, &ReviveMethod::Action));
    subscriptions_.push_back(OnClick(retryButton, &ReviveMethod::Retry));
}

Engine::EventSubscription ReviveMethod::OnClick(const Engine::ObjectRef<Engine::Ui::Button>& button,
                                                void (ReviveMethod::*action)()) {
    Engine::Ui::Button* b = button.Get();
    // A panel may lack this button; the empty subscription then stands in for it.
    if (!b) return {};
    return b->onClick.Subscribe([self = Engine::ObjectRef<ReviveMethod>(this), action] {
        // The call through the member pointer is virtual, so &ReviveMethod::Retry reaches the
        // panel's own override.
        if (ReviveMethod* m = self.Get()) (m->*action)();
    });
}

bool ReviveMethod::CanSpendLife() const { return wallet_->CanSpend(OneLife); }

void ReviveMethod::ShowWarning() {
    // Nothing sets this back, so the warning is shown once and the next retry goes on from there.
    warningShown_ = true;
    SetShown(defaultParent, false);
    SetShown(loseLifeWarningParent, true);
}

void ReviveMethod::Restart() {
    if (ReviveWindow* window = reviveWindow.Get()) window->RestartLevel();
}

void ReviveMethod::OpenOutOfLives() {
    // The event needs all three objects, but the window opens without them.
    if (brakkaEvents_ && gameModeType_ && gameModesController_)
        GameModeAnalyticsEventRouter::SendRunOutOfLivesEvent(*brakkaEvents_, *gameModeType_, *gameModesController_);
    if (windowCreator_) windowCreator_->CreateWindow<OutOfLivesWindow>();
}

void ReviveMethod::Retry() {
    // Checked before the warning, so without a life the player goes straight to the window. With
    // one, the first press warns and the second restarts.
    if (!CanSpendLife()) {
        OpenOutOfLives();
    } else if (warningShown_) {
        Restart();
    } else {
        ShowWarning();
    }
}

void ReviveMethod::ShowRewardedVideo(void (ReviveMethod::*onResult)(bool)) {
    auto callback = [self = Engine::ObjectRef<ReviveMethod>(this), onResult](bool watched) {
        if (ReviveMethod* m = self.Get()) (m->*onResult)(watched);
    };
    BrakkaProvider* provider = brakka_ ? brakka_->Instance() : nullptr;
    if (!provider) {
        // The refusal arrives before this method returns, so callers must have set their state
        // before calling it.
        callback(false);
        return;
    }
    provider->TryShowRewardedVideo(std::move(callback));
}

// --- Coins_ReviveMethod

void Coins_ReviveMethod::OnPanelStart() {
    // The action button is left unwired, because paying is handled by the purchase script and only
    // its result is heard here.
    subscriptions_.push_back(OnClick(retryButton, &ReviveMethod::Retry));
    if (GameMoneyPurchase* purchase = currencyPurchaseScript.Get())
        subscriptions_.push_back(
            purchase->OnPurchaseSucceded.Subscribe([self = Engine::ObjectRef<Coins_ReviveMethod>(this)](bool result) {
                if (auto* m = self.Get()) m->PurchaseResult(result);
            }));
}

void Coins_ReviveMethod::PurchaseResult(bool result) {
    // A false result already opened the coins store from the purchase button; no second one here.
    if (!result) return;
    // The revive is paid once: the price button stops taking clicks while the window closes.
    if (GameMoneyPurchase* purchase = currencyPurchaseScript.Get())
        if (TwoImageButton* button = purchase->button.Get()) button->SetInteractable(false);
    OnActionEndedSuccessful.Raise(true);
}

void Coins_ReviveMethod::Retry() {
    // Asked afresh at each press. With no life the first press shows the warning and the store
    // look; if a life has come in by the second press, it restarts instead of opening the store.
    const bool canSpend = CanSpendLife();
    if (!warningShown_) {
        ShowWarning();
        if (auto* text = popupText.Get()) text->SetText(canSpend ? withLivesText : withoutLivesText);
        if (!canSpend) {
            SetShown(retryNormalLook, false);
            SetShown(openStoreLook, true);
        }
        return;
    }
    if (canSpend) {
        Restart();
        return;
    }
    // Reports the same event as OpenOutOfLives, but opens the store whose purchase result the
    // panel needs.
    if (brakkaEvents_ && gameModeType_ && gameModesController_)
        GameModeAnalyticsEventRouter::SendRunOutOfLivesEvent(*brakkaEvents_, *gameModeType_, *gameModesController_);
    if (!windowCreator_) return;
    LivesStoreWindow& store = windowCreator_->CreateWindow<LivesStoreWindow>();
    livesStore_ = &store;
    livesStoreResult_ = store.OnPurchaseResult.Subscribe([self = Engine::ObjectRef<Coins_ReviveMethod>(this)](bool result) {
        if (auto* m = self.Get()) m->LivesBought(result);
    });
}

void Coins_ReviveMethod::LivesBought(bool result) {
    // After a failed purchase the store stays open and the subscription stays in place, so another
    // try still counts.
    if (!result) return;
    // Dropped before closing and restarting, so a further result from this store cannot restart
    // the level again.
    livesStoreResult_.Reset();
    if (LivesStoreWindow* store = livesStore_.Get()) store->Close();
    Restart();
}

// --- RV_ReviveMethod

void RV_ReviveMethod::Action() {
    // Locked before the request, because a refusal can come back at once and unlock the button; in
    // the other order it would stay locked.
    SetInteractable(actionButton, false);
    // The cast to the base pointer type holds because the call is made on this same object, which
    // has OnVideo.
    ShowRewardedVideo(static_cast<void (ReviveMethod::*)(bool)>(&RV_ReviveMethod::OnVideo));
}

void RV_ReviveMethod::OnVideo(bool watched) {
    if (!watched) {
        // Gives the player another try; the window takes no action on the false result.
        SetInteractable(actionButton, true);
        OnActionEndedSuccessful.Raise(false);
        return;
    }
    // Returns the life that Start took, for example 3 to 2 on opening and back to 3 here. It comes
    // before the event, whose handler closes the window.
    wallet_->Add(OneLife, "Life_RV");
    OnActionEndedSuccessful.Raise(true);
}

// --- NoLives_ReviveMethod

void NoLives_ReviveMethod::Action() {
    // Locked first for the same reason as in RV_ReviveMethod.
    SetInteractable(actionButton, false);
    ShowRewardedVideo(static_cast<void (ReviveMethod::*)(bool)>(&NoLives_ReviveMethod::OnVideo));
}

void NoLives_ReviveMethod::OnVideo(bool watched) {
    // No life is added, because with lives off Start took none.
    if (!watched) SetInteractable(actionButton, true);
    OnActionEndedSuccessful.Raise(watched);
}

// --- NoBrakka_ReviveMethod

void NoBrakka_ReviveMethod::OnPanelStart() {
    ReviveMethod::OnPanelStart();
    const ReviveWindow* window = reviveWindow.Get();
    // Without a window the text falls back to space. An initialText of "No more" becomes "No more
    // moves" or "No more space".
    const bool moves = window && window->GetFailReason() == ReviveWindow::FailReason::Moves;
    if (auto* text = displayText.Get()) text->SetText(initialText + (moves ? " moves" : " space"));
}

}  // namespace Veltro::Granulo
