/*
 * Keeps counters in step with the wallet's balances and puts a currency's sprite on an image.
 * Construct must run before Start, which uses the injected services. Both counters subscribe to
 * completed transactions, read the balance once, and then react only to signals of their own
 * currency. The plain counter writes a new balance at once, while the animated one tweens towards
 * it.
 */
#include "framework/wallet/CurrencyIndicators.h"

#include "framework/currencies/Amount.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Orvane::Wallet {

void CurrencyIndicator::Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IWallet> wallet) {
    signalBus_ = std::move(signalBus);
    wallet_ = std::move(wallet);
}

void CurrencyIndicator::Start() {
    subscription_ = signalBus_->Subscribe<TransactionCompleted>([this](const TransactionCompleted& t) {
        if (t.Currency == currency) Show(t.Value.value);
    });
    // Signals report only changes, so the opening balance has to be read from the wallet.
    Show(wallet_->GetAmountOf(currency).value);
}

void CurrencyIndicator::Show(double value) {
    value_ = value;
    if (Engine::Ui::Text* text = counter.Get()) text->SetText(Currencies::Amount(value).ToString());
}

void CurrencyIndicatorAnimated::Construct(std::shared_ptr<Engine::SignalBus> signalBus,
                                          std::shared_ptr<IWallet> wallet) {
    signalBus_ = std::move(signalBus);
    wallet_ = std::move(wallet);
}

void CurrencyIndicatorAnimated::Start() {
    subscription_ = signalBus_->Subscribe<TransactionCompleted>([this](const TransactionCompleted& t) {
        if (t.Currency == currency) OnTransaction(t);
    });
    Show(wallet_->GetAmountOf(currency).value);
}

void CurrencyIndicatorAnimated::OnTransaction(const TransactionCompleted& t) {
    const double target = t.Value.value;
    // Ends the earlier count first, or two tweens would write the same counter. The new one starts
    // from the figure on screen: if a count from 100 to 200 has reached 150 when the balance
    // becomes 120, it runs from 150 down to 120.
    tween_.Kill();
    tween_ = Engine::Tween::To([this] { return static_cast<float>(currentValue_); },
                              [this](float v) { Show(v); }, static_cast<float>(target), animationTime)
                 .SetEase(animationEase)
                 .SetTarget(*this);
    if (parentHasAnimation) {
        if (TriggerAnimator* anim = parentAnim.Get()) anim->SetTrigger(target > currentValue_ ? winTrigger : loseTrigger);
    }
}

// The signal handler and the tween callbacks capture this, so both must end before the component
// goes.
void CurrencyIndicatorAnimated::OnDestroy() {
    subscription_.Reset();
    tween_.Kill();
}

void CurrencyIndicatorAnimated::Show(double value) {
    currentValue_ = value;
    if (Engine::Ui::Text* text = counter.Get()) text->SetText(Currencies::Amount(value).ToString());
}

void CurrencyIconView::Construct(std::shared_ptr<CurrencyIconSettings> settings,
                                 Engine::Di::Optional<Engine::SpriteRegistry> sprites) {
    settings_ = std::move(settings);
    sprites_ = std::move(sprites);
}

void CurrencyIconView::SetImage() {
    // Looked up before the image is checked, so an unknown id throws even when no image is
    // assigned.
    const std::string& icon = settings_->GetBy(currencyId);
    if (Engine::Ui::Image* image = currencyImage.Get()) image->SetSprite(sprites_ ? sprites_->Find(icon) : nullptr);
}

}  // namespace Orvane::Wallet
