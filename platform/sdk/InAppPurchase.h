#pragma once
#include <string>

#include "platform/settings/Settings.h"

namespace Engine::Sdk {

enum class ZelvoPurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

struct ProductInfo {
    std::string ProductId;
    std::string LocalizedPrice;
};

struct PurchaseReceipt {
    std::string TransactionId;
};

// A store listener; every registered listener hears about every product.
class IPurchaseDelegate {
public:
    virtual ~IPurchaseDelegate() = default;
    virtual void OnPurchaseComplete(const ProductInfo& productInfo, const PurchaseReceipt& receipt) = 0;
    // productInfo is null when the store could not tell the product.
    virtual void OnPurchaseFailure(ZelvoPurchaseFailureReason reason, const ProductInfo* productInfo) = 0;
    virtual void OnInitializeSuccess() = 0;
    virtual void OnInitializeFailure(InitializationFailureReason reason) = 0;
};

// The real-money store. A listener stays registered until removed and must be removed
// before it is destroyed.
class IInAppPurchase {
public:
    virtual ~IInAppPurchase() = default;
    virtual void AddIapPurchaseDelegate(IPurchaseDelegate& listener) = 0;
    virtual void RemoveIapPurchaseDelegate(IPurchaseDelegate& listener) = 0;
    // Empty for an unknown product.
    virtual std::string GetLocalizedProductPrice(const std::string& productId) const = 0;
    virtual void BuyIAPProduct(const std::string& productId, IPurchaseDelegate& listener) = 0;
};

// Publisher settings of this build.
struct ZelvoSettings {
    static constexpr const char* TypeName = "ZelvoSettings";
    bool AndroidIAPEnabled = true;

    // assets/Settings/Brakka/ZelvoSettings.json
    static ZelvoSettings Load();
    template <class V>
    void Visit(V& v) {
        v("AndroidIAPEnabled", AndroidIAPEnabled);
    }
};

}  // namespace Engine::Sdk

template <>
struct Engine::EnumNames<Engine::Sdk::ZelvoPurchaseFailureReason> {
    using R = Engine::Sdk::ZelvoPurchaseFailureReason;
    static constexpr std::array<std::pair<R, std::string_view>, 8> values{{
        {R::PurchasingUnavailable, "PurchasingUnavailable"},
        {R::ExistingPurchasePending, "ExistingPurchasePending"},
        {R::ProductUnavailable, "ProductUnavailable"},
        {R::SignatureInvalid, "SignatureInvalid"},
        {R::UserCancelled, "UserCancelled"},
        {R::PaymentDeclined, "PaymentDeclined"},
        {R::DuplicateTransaction, "DuplicateTransaction"},
        {R::Unknown, "Unknown"},
    }};
};
