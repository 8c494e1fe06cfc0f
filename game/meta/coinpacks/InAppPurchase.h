#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/sdk/InAppPurchase.h"

namespace Engine::Ui {
class Text;
}
namespace Orvane::Wallet {
class IWallet;
}

namespace Veltro::Granulo {

class IOpenWindow;
class IPurchaseWindows;

// The two-look purchase button: active = buyable.
class IPurchaseButton {
public:
    virtual ~IPurchaseButton() = default;
    // Shows the active look exactly when state; a non-empty display goes to both labels.
    virtual void SetState(bool state, const std::string& display) = 0;
    virtual void SetShown(bool shown) = 0;
    virtual Engine::Event<>& OnActiveClick() = 0;
    virtual Engine::Event<>& OnInactiveClick() = 0;
};

// A real-money product button: registers with the store, shows its price once the store
// is ready, buys on a click with a loading window meanwhile.
class InAppPurchase : public Engine::Component, public Engine::Sdk::IPurchaseDelegate {
public:
    static constexpr const char* CancelledText = "The transaction was cancelled.";
    static constexpr const char* FailedText = "The transaction could not be completed";

    void Construct(std::shared_ptr<IPurchaseWindows> windowCreator, std::shared_ptr<Engine::Sdk::IInAppPurchase> store,
                   std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvoSettings);

    std::string iapBundleID;
    std::shared_ptr<IPurchaseButton> button;
    Engine::Event<> OnPurchaseSucceded;
    Engine::Event<> OnPurchaseFailed;

    virtual void PurchaseBundle();
    virtual void InactiveFeedback() {}
    virtual void Initialize();

    void OnInitializeSuccess() override;
    void OnInitializeFailure(Engine::Sdk::InitializationFailureReason reason) override;
    void OnPurchaseComplete(const Engine::Sdk::ProductInfo& productInfo,
                            const Engine::Sdk::PurchaseReceipt& receipt) override;
    void OnPurchaseFailure(Engine::Sdk::ZelvoPurchaseFailureReason reason,
                           const Engine::Sdk::ProductInfo* productInfo) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void CloseLoadingWindow();
    void ShowBuyable();
    IPurchaseWindows& Windows() const { return *windowCreator_; }

private:
    std::shared_ptr<IPurchaseWindows> windowCreator_;
    std::shared_ptr<Engine::Sdk::IInAppPurchase> store_;
    std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvoSettings_;
    std::shared_ptr<IOpenWindow> loadingWindow_;
    bool registered_ = false;
    bool initialized_ = false;
    Engine::EventSubscription activeClick_;
    Engine::EventSubscription inactiveClick_;
};

// What a pack pays.
struct PackReward {
    std::string currency = "Coin";
    int amount = 0;
};

// A coin pack: credits its coins on its own product's completion.
class CurrencyIAP final : public InAppPurchase {
public:
    void Construct(std::shared_ptr<IPurchaseWindows> windowCreator, std::shared_ptr<Engine::Sdk::IInAppPurchase> store,
                   std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvoSettings,
                   std::shared_ptr<Orvane::Wallet::IWallet> wallet);

    PackReward rewardData;
    std::vector<Engine::ObjectRef<Engine::Ui::Text>> amountTexts;

    void OnInitializeSuccess() override;
    void OnPurchaseComplete(const Engine::Sdk::ProductInfo& productInfo,
                            const Engine::Sdk::PurchaseReceipt& receipt) override;

protected:
    void Start() override;

private:
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
};

}  // namespace Veltro::Granulo
