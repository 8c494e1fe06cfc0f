#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/BrakkaSettings.h"
#include "platform/sdk/InAppPurchase.h"
#include "platform/sdk/StandIn.h"
#include "platform/tasks/Cancellation.h"

namespace Engine::Sdk {

// A local store with fixed products and prices. Outcomes go to the registered listeners
// (the buyer is expected to be one of them). It reports ready (or failed) through
// Initialize; a purchase ends as its payment sheet answers (at the earliest on the next
// frame), else with the settings' outcome on the next frame, or when resolved by hand.
class DesktopStore final : public IInAppPurchase {
public:
    explicit DesktopStore(BrakkaStoreSettings settings, std::shared_ptr<IPaymentSheet> sheet = nullptr);

    void AddIapPurchaseDelegate(IPurchaseDelegate& listener) override;
    void RemoveIapPurchaseDelegate(IPurchaseDelegate& listener) override;
    std::string GetLocalizedProductPrice(const std::string& productId) const override;
    void BuyIAPProduct(const std::string& productId, IPurchaseDelegate& listener) override;

    // Tells every listener that the store is ready, or that it failed; may come again.
    void Initialize();
    bool IsReady() const { return ready_; }
    bool HasPendingPurchase() const { return pending_.has_value(); }
    // Ends the running purchase; Manual leaves it running.
    void ResolvePendingPurchase(PurchaseOutcome outcome);
    BrakkaStoreSettings& Settings() { return settings_; }

private:
    struct Pending {
        ProductInfo product;
    };
    const StoreProduct* Find(const std::string& productId) const;
    bool IsRegistered(const IPurchaseDelegate* listener) const;
    // Calls every listener registered now that is still registered when its turn comes.
    template <class F>
    void Broadcast(F call);

    BrakkaStoreSettings settings_;
    std::shared_ptr<IPaymentSheet> sheet_;
    std::vector<IPurchaseDelegate*> listeners_;
    bool ready_ = false;
    bool failed_ = false;
    std::optional<Pending> pending_;
    int transactions_ = 0;
    CancellationSource life_;
};

}  // namespace Engine::Sdk
