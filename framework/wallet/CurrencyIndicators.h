#pragma once
#include <memory>
#include <string>

#include "framework/wallet/CurrencyIconSettings.h"
#include "framework/wallet/IWallet.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"

namespace Engine {
class SpriteRegistry;
namespace Ui {
class Text;
class Image;
class Button;
}  // namespace Ui
}  // namespace Engine

namespace Orvane::Wallet {

// Plays named triggers on an animation (the parent of an animated counter).
class TriggerAnimator : public Engine::Component {
public:
    virtual void SetTrigger(const std::string& trigger) = 0;
};

// A counter that shows a currency's balance in the compact text form.
class CurrencyIndicator : public Engine::Component {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IWallet> wallet);

    std::string currency;
    Engine::ObjectRef<Engine::Ui::Text> counter;

    double Value() const { return value_; }

protected:
    void Start() override;
    void OnDestroy() override { subscription_.Reset(); }

private:
    void Show(double value);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IWallet> wallet_;
    Engine::SignalSubscription subscription_;
    double value_ = 0.0;
};

// A counter that counts to each new balance, with an optional store button and
// win or lose triggers on the parent's animation.
class CurrencyIndicatorAnimated : public Engine::Component {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IWallet> wallet);

    std::string currency;
    Engine::ObjectRef<Engine::Ui::Text> counter;
    Engine::ObjectRef<Engine::Ui::Button> storeButton;
    float animationTime = 0.2f;
    bool parentHasAnimation = false;
    Engine::ObjectRef<TriggerAnimator> parentAnim;
    std::string winTrigger;
    std::string loseTrigger;
    Engine::EaseType animationEase = Engine::EaseType::OutCubic;

    Engine::Ui::Button* StoreButton() const { return storeButton.Get(); }
    double CurrentValue() const { return currentValue_; }

protected:
    void Start() override;
    // A count still running stops where it is.
    void OnDestroy() override;

private:
    void OnTransaction(const TransactionCompleted& t);
    void Show(double value);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IWallet> wallet_;
    Engine::SignalSubscription subscription_;
    double currentValue_ = 0.0;
    Engine::Tween tween_;
};

// Shows the icon of a currency from the sprite registry.
class CurrencyIconView : public Engine::Component {
public:
    // Without a sprite registry bound the image is cleared.
    void Construct(std::shared_ptr<CurrencyIconSettings> settings, Engine::Di::Optional<Engine::SpriteRegistry> sprites);

    std::string currencyId;
    Engine::ObjectRef<Engine::Ui::Image> currencyImage;

    // An id without an icon entry throws std::out_of_range.
    void SetImage();

protected:
    void Start() override { SetImage(); }

private:
    std::shared_ptr<CurrencyIconSettings> settings_;
    std::shared_ptr<Engine::SpriteRegistry> sprites_;
};

}  // namespace Orvane::Wallet
