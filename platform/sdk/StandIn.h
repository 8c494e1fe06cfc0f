#pragma once
#include <functional>
#include <string>

#include "platform/sdk/BrakkaSettings.h"
#include "platform/sdk/InAppPurchase.h"

// How the desktop stand-ins of the outside services end: asked of the player on screen in a
// window run, read from a list in a headless one.
namespace Engine::Sdk {

// Error: the ad back end fails while showing (a provider that throws).
enum class AdOutcome { Watched = 0, Skipped = 1, Unavailable = 2, Error = 3 };

// How the next stand-in ad ends, decided without showing one (headless runs).
class IAdOutcomes {
public:
    virtual ~IAdOutcomes() = default;
    virtual AdOutcome NextAd() = 0;
};

// Decides how a store payment ends (the payment sheet of the stand-in store).
class IPaymentSheet {
public:
    virtual ~IPaymentSheet() = default;
    // done runs once, with Complete, Cancel or Decline.
    virtual void Ask(const ProductInfo& product, std::function<void(PurchaseOutcome)> done) = 0;
};

}  // namespace Engine::Sdk
