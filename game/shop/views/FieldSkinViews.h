#pragma once
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"

namespace Engine::Ui {
class Image;
class UiGradient;
}

namespace Veltro::Granulo {

class FieldSkinProvider;
class IShop;
struct FieldSkin;

// What a field skin colours: the gradients of the frame's rim and of the well behind the sand,
// and the glow around the frame (optional).
struct FieldFrameLook {
    Engine::ObjectRef<Engine::Ui::UiGradient> rim;
    Engine::ObjectRef<Engine::Ui::UiGradient> well;
    Engine::ObjectRef<Engine::Ui::Image> glow;

    void Paint(const FieldSkin& skin) const;
};

// The play field's frame in the equipped field skin; recoloured as soon as another is equipped.
class FieldSkinView : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<FieldSkinProvider> fieldSkinProvider);
    void InjectFrom(Engine::Di::Container& container) override;

    FieldFrameLook look;

    void UpdateState();

protected:
    void Awake() override;
    void OnDestroy() override { changed_.Reset(); }

private:
    std::shared_ptr<FieldSkinProvider> fieldSkinProvider_;
    Engine::EventSubscription changed_;
};

// The shop's field preview: an empty frame in the selected field skin, shown while a field
// item is selected and hidden for the other groups.
class ShopFieldSkinPreview : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<FieldSkinProvider> fieldSkinProvider, std::shared_ptr<IShop> shop,
                   std::shared_ptr<Engine::SignalBus> signalBus);
    void InjectFrom(Engine::Di::Container& container) override;

    FieldFrameLook look;

    void UpdateState();
    void Show();
    void Hide();

protected:
    void Awake() override;
    void OnDestroy() override { selected_.Reset(); }

private:
    void OnSelected(const std::string& id);

    std::shared_ptr<FieldSkinProvider> fieldSkinProvider_;
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::SignalSubscription selected_;
};

}  // namespace Veltro::Granulo
