#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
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

// The store transactions already credited, so that a completion the store reports again
// (a retry, a second notification) pays nothing more. One for the whole game.
class CompletedPurchases {
public:
    // False when the transaction was recorded before.
    bool Record(const std::string& transactionId) { return ids_.insert(transactionId).second; }

private:
    std::set<std::string> ids_;
};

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
// is ready, buys on a click with a loading window meanwhile. Every registered product hears
// every store callback; each acts on its own product only, and closes only its own loading
// window.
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

    // A purchase of this product runs (started here and not ended yet).
    bool IsPurchasing() const { return purchasing_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void CloseLoadingWindow();
    void ShowBuyable();
    // Ends this product's running purchase: its loading window closes.
    void EndPurchase();
    IPurchaseWindows& Windows() const { return *windowCreator_; }

private:
    std::shared_ptr<IPurchaseWindows> windowCreator_;
    std::shared_ptr<Engine::Sdk::IInAppPurchase> store_;
    std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvoSettings_;
    std::shared_ptr<IOpenWindow> loadingWindow_;
    bool purchasing_ = false;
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

// A coin pack: credits its coins on its own product's completion, once per transaction.
class CurrencyIAP final : public InAppPurchase, public Orvane::Core::IInjectable {
public:
    // Without a shared record of completed purchases the pack keeps its own.
    void Construct(std::shared_ptr<IPurchaseWindows> windowCreator, std::shared_ptr<Engine::Sdk::IInAppPurchase> store,
                   std::shared_ptr<Engine::Sdk::ZelvoSettings> zelvoSettings,
                   std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                   std::shared_ptr<CompletedPurchases> completed = nullptr);
    // The store, the wallet and the purchase windows of the container's window creator; the
    // publisher settings from the container when bound, else from their asset.
    void InjectFrom(Engine::Di::Container& container) override;

    PackReward rewardData;
    std::vector<Engine::ObjectRef<Engine::Ui::Text>> amountTexts;

    void OnInitializeSuccess() override;
    void OnPurchaseComplete(const Engine::Sdk::ProductInfo& productInfo,
                            const Engine::Sdk::PurchaseReceipt& receipt) override;

protected:
    void Start() override;

private:
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<CompletedPurchases> completed_;
};

}  // namespace Veltro::Granulo
