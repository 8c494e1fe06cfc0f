#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"

namespace Engine {
class SpriteRegistry;
namespace Ui {
class Button;
class Image;
class Text;
}  // namespace Ui
}  // namespace Engine
namespace Orvane::Ui {
class WindowCreator;
}
namespace Orvane::Wallet {
class IWallet;
class TriggerAnimator;
struct TransactionCompleted;
}  // namespace Orvane::Wallet

namespace Veltro::Granulo {

// What a purchase gives; its name is part of the spend reason.
struct RewardData {
    std::string name;
    std::string sprite;
    int amount = 0;
    std::string currency;

    const std::string& GetSprite() const { return sprite; }
    int GetAmount() const { return amount; }
    const std::string& CurrencyID() const { return currency; }
};

// A button with an affordable and an unaffordable look; exactly one is shown.
class TwoImageButton : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Ui::Button> activeButton;
    Engine::ObjectRef<Engine::Ui::Button> inactiveButton;
    Engine::ObjectRef<Engine::Ui::Text> activeButtonDisplay;
    Engine::ObjectRef<Engine::Ui::Text> inactiveButtonDisplay;
    bool active_hasAnimations = false;
    bool inactive_hasAnimations = false;
    Engine::ObjectRef<Orvane::Wallet::TriggerAnimator> active_anim;
    Engine::ObjectRef<Orvane::Wallet::TriggerAnimator> inactive_anim;
    std::string clickedString = "Clicked";

    Engine::Event<> onActiveClick;
    Engine::Event<> onInactiveClick;

    // An empty display keeps the labels as they are.
    void SetState(bool state, const std::string& display);
    bool ButtonState() const { return buttonState_; }
    void OnClickActive();
    void OnClickInactive();
    // Both looks stop or resume taking clicks.
    void SetInteractable(bool interactable);

protected:
    void Start() override;

private:
    Engine::EventSubscription activeClick_;
    Engine::EventSubscription inactiveClick_;
    bool buttonState_ = false;
};

// Buys a reward for a price in one currency. Lives and revive ids are priced remotely.
class GameMoneyPurchase : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet, std::shared_ptr<Engine::SignalBus> signalBus,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                   Engine::Di::Optional<Engine::SpriteRegistry> sprites);
    void InjectFrom(Engine::Di::Container& container) override;

    std::string currency = "Coin";
    std::string id;
    int price = 0;
    Engine::ObjectRef<TwoImageButton> button;
    bool giveReward = true;
    std::shared_ptr<const RewardData> rewardData;
    std::vector<Engine::ObjectRef<Engine::Ui::Image>> coinImages;
    std::vector<Engine::ObjectRef<Engine::Ui::Text>> amountTexts;

    // true after a purchase, false after a click on the unaffordable look.
    Engine::Event<bool> OnPurchaseSucceded;

    virtual void PurchaseItem();
    virtual void InactiveFeedback();
    void OverridePriceByRemoteConfig();
    void SetupRewardData();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTransaction(const Orvane::Wallet::TransactionCompleted& transaction);
    void Refresh(bool affordable);

    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    std::shared_ptr<Engine::SpriteRegistry> sprites_;
    Engine::SignalSubscription transactions_;
    Engine::EventSubscription activeClick_;
    Engine::EventSubscription inactiveClick_;
};

}  // namespace Veltro::Granulo
