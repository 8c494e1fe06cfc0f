#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/settings/Settings.h"

namespace Engine::Sdk {

// Folder of the desktop services' settings.
inline constexpr std::string_view BrakkaSettingsFolder = "Settings/Brakka";

struct BrakkaAdsSettings {
    static constexpr const char* TypeName = "BrakkaAdsSettings";
    bool interstitialAvailable = true;
    bool rewardedAvailable = true;
    // The result of a rewarded video that ends at once (no ad window).
    bool rewardedWatched = true;
    template <class V>
    void Visit(V& v) {
        v("interstitialAvailable", interstitialAvailable);
        v("rewardedAvailable", rewardedAvailable);
        v("rewardedWatched", rewardedWatched);
    }
};

// How a desktop purchase ends; Manual waits for ResolvePendingPurchase. CompleteTwice is a
// completion the store reports twice for the same transaction, as real stores may.
enum class PurchaseOutcome { Complete = 0, Cancel = 1, Decline = 2, Manual = 3, CompleteTwice = 4 };

struct StoreProduct {
    std::string id;
    std::string price;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("price", price);
    }
};

struct BrakkaStoreSettings {
    static constexpr const char* TypeName = "BrakkaStoreSettings";
    bool initializes = true;
    PurchaseOutcome outcome = PurchaseOutcome::Complete;
    std::vector<StoreProduct> products;
    template <class V>
    void Visit(V& v) {
        v("initializes", initializes);
        v("outcome", outcome);
        v("products", products);
    }
};

}  // namespace Engine::Sdk

template <>
struct Engine::EnumNames<Engine::Sdk::PurchaseOutcome> {
    static constexpr std::array<std::pair<Engine::Sdk::PurchaseOutcome, std::string_view>, 5> values{{
        {Engine::Sdk::PurchaseOutcome::Complete, "Complete"},
        {Engine::Sdk::PurchaseOutcome::Cancel, "Cancel"},
        {Engine::Sdk::PurchaseOutcome::Decline, "Decline"},
        {Engine::Sdk::PurchaseOutcome::Manual, "Manual"},
        {Engine::Sdk::PurchaseOutcome::CompleteTwice, "CompleteTwice"},
    }};
};
