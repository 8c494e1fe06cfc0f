/*
 * Connects the wallet's signals to the analytics service. Nothing is heard until Initialize has
 * subscribed on the signal bus; from then on each completed transaction goes through
 * OnTransaction, which sends one event or none.
 */
#pragma once
#include <memory>
#include <tuple>

#include "platform/di/Container.h"
#include "platform/di/Kernel.h"
#include "platform/signals/SignalBus.h"

namespace Engine::Sdk {
class IBrakkaEvents;
}
namespace Veltro::Modes {
class GameModesController;
}
namespace Orvane::Wallet {
struct TransactionCompleted;
}

namespace Veltro::Granulo {

// Turns wallet transactions into purchase events: "{0}s_{1}" for a real-money pack,
// "BuyLifeRV_{0}" for a life from a rewarded video.
class ShopAnalyticsEventRouter final : public Engine::Di::IInitializable {
public:
    using Contracts = std::tuple<Engine::Di::IInitializable>;
    using Inject = Engine::Di::Deps<Engine::SignalBus, Modes::GameModesController, Engine::Sdk::IBrakkaEvents>;
    // Takes shared ownership of the three services; subscribing is left to Initialize.
    ShopAnalyticsEventRouter(std::shared_ptr<Engine::SignalBus> signalBus,
                             std::shared_ptr<Modes::GameModesController> gameModesController,
                             std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakka)
        : signalBus_(std::move(signalBus)), gameModesController_(std::move(gameModesController)), brakka_(std::move(brakka)) {}

    void Initialize() override;

private:
    // Decides from the transaction's info text; the purchase check comes first, so a text that
    // fits both patterns counts as a purchase.
    void OnTransaction(const Orvane::Wallet::TransactionCompleted& signal);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Modes::GameModesController> gameModesController_;
    std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakka_;
    // Its callback holds a plain pointer to this router, so it must not stay subscribed after the
    // router is gone.
    Engine::SignalSubscription subscription_;
};

}  // namespace Veltro::Granulo
