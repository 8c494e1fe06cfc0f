/*
 * Declares the component behind the two currency counters. Start sets their visibility and
 * subscribes to the store buttons, and OnDestroy releases those subscriptions.
 */
#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Orvane::Ui {
class WindowCreator;
}
namespace Orvane::Wallet {
class CurrencyIndicatorAnimated;
}

namespace Veltro::Granulo {

// The lives and coins counters, shown by the remote switches, with shortcuts to their stores.
class IndicatorController : public Engine::Component, public Orvane::Core::IInjectable {
public:
    // Without a window creator the counters still work, but opening a store does nothing.
    void Construct(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator);
    void InjectFrom(Engine::Di::Container& container) override;

    // Both displays may be left empty; Start then skips that counter and its button.
    Engine::ObjectRef<Orvane::Wallet::CurrencyIndicatorAnimated> livesDisplay;
    Engine::ObjectRef<Orvane::Wallet::CurrencyIndicatorAnimated> coinsDisplay;

    void OpenLivesStore();
    void OpenCoinsStore();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    Engine::EventSubscription livesStoreClick_;
    Engine::EventSubscription coinsStoreClick_;
};

}  // namespace Veltro::Granulo
