/*
 * Shows or hides the lives and coins counters by the remote switches and links their store buttons
 * to the store windows. The switches are read once, in Start, so a config that arrives later does
 * not change the display. Clicks go through an object reference back to the controller, which
 * opens the window if it was given a window creator.
 */
#include "game/meta/buttons/IndicatorController.h"

#include "framework/ui/WindowCreator.h"
#include "framework/wallet/CurrencyIndicators.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/stores/StoreWindows.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Granulo {

namespace {

void SetShown(Engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}  // namespace

void IndicatorController::Construct(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator) {
    windowCreator_ = std::move(windowCreator);
}

void IndicatorController::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

void IndicatorController::Start() {
    // Missing remote items count as switched off.
    const bool hasLives = LivesConfig::Config && LivesConfig::Config->hasLives;
    const bool hasCoins = CoinConfig::Config && CoinConfig::Config->hasIAPBasedCoins;
    auto* lives = livesDisplay.Get();
    auto* coins = coinsDisplay.Get();
    SetShown(lives, hasLives);
    SetShown(coins, hasCoins);

    // The callbacks capture this reference and not the plain pointer, so a click arriving after
    // the controller is gone does nothing.
    Engine::ObjectRef<IndicatorController> self(this);
    if (lives && lives->StoreButton()) {
        // The two switches act separately here: with lives on and coins off, the counter is shown
        // and its click is subscribed, but the store button is hidden.
        if (hasLives)
            livesStoreClick_ = lives->StoreButton()->onClick.Subscribe([self] {
                if (auto* c = self.Get()) c->OpenLivesStore();
            });
        // Lives are bought with coins.
        SetShown(lives->StoreButton(), hasCoins);
    }
    // With coins off the whole counter is hidden, so its click is not subscribed.
    if (coins && coins->StoreButton() && hasCoins)
        coinsStoreClick_ = coins->StoreButton()->onClick.Subscribe([self] {
            if (auto* c = self.Get()) c->OpenCoinsStore();
        });
}

void IndicatorController::OnDestroy() {
    // Drops both click links; either may never have been made, if its switch was off or its
    // display missing.
    livesStoreClick_.Reset();
    coinsStoreClick_.Reset();
}

void IndicatorController::OpenLivesStore() {
    if (windowCreator_) windowCreator_->CreateWindow<LivesStoreWindow>();
}

void IndicatorController::OpenCoinsStore() {
    if (windowCreator_) windowCreator_->CreateWindow<CoinsStoreWindow>();
}

}  // namespace Veltro::Granulo
