/*
 * Splits a price label into a base, which owns the item, the holder's visibility and the purchase
 * subscriptions, and two final classes that add the text. The expected order is Construct, then
 * Awake and Init.
 */
#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"

namespace Engine {
class GameObject;
namespace Ui {
class Text;
}
}  // namespace Engine

namespace Veltro::Granulo {

// Forward declarations are enough here, as the header holds these types only through shared_ptr or
// by reference.
class IShopItem;
class IItemPriceProvider;
class IItemAdsProvider;
class IAdsWatchedProvider;
struct CurrenciesViewSettings;

// The price on an item cell; its holder shows while the item is not owned.
class PriceLabel : public Engine::Component, public Orvane::Core::IInjectable {
public:
    // Optional: UpdateView skips it when unset.
    Engine::ObjectRef<Engine::GameObject> holder;

    const std::shared_ptr<IShopItem>& Item() const { return item_; }
    void Init(std::shared_ptr<IShopItem> item);
    // Runs from Init and from matching signals. Overrides call the base version first, then write
    // their text.
    virtual void UpdateView();

protected:
    // The derived Construct methods call this; Awake subscribes to nothing while the bus is null.
    void SetSignalBus(std::shared_ptr<Engine::SignalBus> signalBus) { signalBus_ = std::move(signalBus); }
    void Awake() override;
    void OnDestroy() override;

    // Null until Init, so overrides check it before asking a provider.
    std::shared_ptr<IShopItem> item_;

private:
    void OnItemSignal(const std::string& id);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    // Kept as members so that OnDestroy can end both subscriptions.
    Engine::SignalSubscription bought_;
    Engine::SignalSubscription failed_;
};

// "<ad> 2": the ads still to watch.
class AdsPriceLabel final : public PriceLabel {
public:
    // Has to run before Init, because UpdateView uses the providers unchecked once there is an
    // item.
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IAdsWatchedProvider> adsWatchedProvider,
                   std::shared_ptr<IItemAdsProvider> itemAdsProvider,
                   std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Text> label;
    void UpdateView() override;

private:
    std::shared_ptr<IAdsWatchedProvider> adsWatchedProvider_;
    std::shared_ptr<IItemAdsProvider> itemAdsProvider_;
    std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings_;
};

// "<coin> 50": the price.
class MoneyPriceLabel final : public PriceLabel {
public:
    // As with the ads label, it must come before Init: the price provider and the settings are
    // used unchecked.
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IItemPriceProvider> itemPriceProvider,
                   std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Text> label;
    void UpdateView() override;

private:
    std::shared_ptr<IItemPriceProvider> itemPriceProvider_;
    std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings_;
};

}  // namespace Veltro::Granulo
