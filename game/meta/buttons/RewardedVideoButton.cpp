/*
 * Starts a rewarded video from either of two kinds of button and reports the outcome through
 * OnRV_Result. While a video is pending both buttons are disabled and further starts are ignored.
 * The answer comes back through a callback that ends the wait, restores the buttons where allowed
 * and then raises the result.
 */
#include "game/meta/buttons/RewardedVideoButton.h"

#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "platform/di/Container.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Granulo {

void RV_Button::Construct(std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka) {
    brakka_ = std::move(brakka);
}

void RV_Button::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

void RV_Button::Start() {
    Engine::ObjectRef<RV_Button> self(this);
    auto start = [self] {
        if (auto* b = self.Get()) b->StartWatchingRV();
    };
    // Either button may be missing; if both are set, they share the same start handler.
    if (auto* tib = tib_rvButton.Get()) tibClick_ = tib->onActiveClick.Subscribe(start);
    if (auto* button = default_rvButton.Get()) buttonClick_ = button->onClick.Subscribe(start);
}

void RV_Button::OnDestroy() {
    tibClick_.Reset();
    buttonClick_.Reset();
}

void RV_Button::StartWatchingRV() {
    if (watching_) return;
    watching_ = true;
    ButtonsState(false);
    BrakkaProvider* provider = brakka_ ? brakka_->Instance() : nullptr;
    // A callback may come after this button is gone, or more than once: only the first counts.
    auto answered = std::make_shared<bool>(false);
    auto callback = [self = Engine::ObjectRef<RV_Button>(this), answered](bool watched) {
        if (*answered) return;
        *answered = true;
        if (auto* b = self.Get()) b->OnVideo(watched);
    };
    // Without a provider the attempt ends at once as not watched, so listeners still get a result
    // and the buttons come back.
    if (!provider) {
        callback(false);
        return;
    }
    provider->TryShowRewardedVideo(callback);
}

void RV_Button::ButtonsState(bool state) {
    if (auto* tib = tib_rvButton.Get()) tib->SetState(state, "");
    if (auto* button = default_rvButton.Get()) button->SetInteractable(state);
}

void RV_Button::OnVideo(bool watched) {
    // Cleared before the result is raised, so a listener may start another video from its handler.
    watching_ = false;
    // The buttons stay disabled in one case: a watched video with oneTimeOnly set. A failed or
    // skipped video can be tried again.
    if (!watched || !oneTimeOnly) ButtonsState(true);
    OnRV_Result.Raise(watched);
}

}  // namespace Veltro::Granulo
