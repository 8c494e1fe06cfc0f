#pragma once
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"

namespace Engine::Ui {
class UiGradient;
}

namespace Veltro::Granulo {

class BackSkinProvider;
class IShop;
class IShopItem;
struct BackSkin;

// The shop window's background panel: shown in the selected background skin's gradient while
// a background item is selected, recoloured again when a background is equipped.
class ShopBackPreview : public Engine::Component, public Orvane::Core::Injectable<ShopBackPreview> {
public:
    void Construct(std::shared_ptr<BackSkinProvider> backSkinProvider, std::shared_ptr<IShop> shop,
                   std::shared_ptr<Engine::SignalBus> signalBus);

    // Set on the component; the gradient on its own object when left empty.
    Engine::ObjectRef<Engine::Ui::UiGradient> gradient;

    virtual void UpdateState();
    void Show();
    void Hide();
    const std::shared_ptr<IShopItem>& Item() const { return item_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSelected(const std::string& id);

    std::shared_ptr<BackSkinProvider> backSkinProvider_;
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IShopItem> item_;
    Engine::SignalSubscription selected_;
    Engine::EventSubscription changed_;
};

// The gradient of one shop item cell: the cell's own background skin, off for other groups.
class ShopItemBackPreview : public Engine::Component, public Orvane::Core::Injectable<ShopItemBackPreview> {
public:
    void Construct(std::shared_ptr<BackSkinProvider> backSkinProvider);

    Engine::ObjectRef<Engine::Ui::UiGradient> gradient;

    // The cell gives its item; the gradient follows it from then on.
    void Setup(std::shared_ptr<IShopItem> item);
    virtual void UpdateState();
    void Show();
    void Hide();

protected:
    void Start() override;

private:
    void Apply();

    std::shared_ptr<BackSkinProvider> backSkinProvider_;
    std::shared_ptr<IShopItem> item_;
    bool started_ = false;
};

}  // namespace Veltro::Granulo
