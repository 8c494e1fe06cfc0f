#pragma once
#include <memory>
#include <string>

#include "framework/core/Injection.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/view/CellColoringSet.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"

namespace Engine {
class IRenderer;
}
namespace Engine::Ui {
class RawImage;
}

namespace Veltro::Granulo {

class CellPool;
class Field;
class FieldView;
class FieldViewRenderer;
class IShop;
class IShopItem;
class PreviewSandSkin;
class ShopBlockSpawner;
class ShopFieldUpdater;
class PauseController;
struct CellAnimationSettings;
template <class T>
class IItemProvider;

// The size of the shop's live sand preview: 40 by 60 cells, blocks of 4 by 4 cells per
// square, 8 texture pixels a cell.
FieldParameters ShopPreviewFieldParameters();

// The live sand preview of the shop window: a small field of its own, painted by its own
// painter into its own texture in the colours of the selected sand skin. It runs while a
// sand item is selected and hides for any other group.
class SandSkinView : public Engine::Component, public Orvane::Core::Injectable<SandSkinView> {
public:
    SandSkinView();
    ~SandSkinView() override;

    void Construct(std::shared_ptr<IShop> shop, std::shared_ptr<Engine::SignalBus> signalBus,
                   std::shared_ptr<ShopFieldUpdater> shopFieldUpdater,
                   std::shared_ptr<ShopBlockSpawner> shopBlockSpawner,
                   std::shared_ptr<IItemProvider<CellColoringSet>> sandSkinProvider,
                   std::shared_ptr<CellPool> cellPool, std::shared_ptr<Engine::IRenderer> renderer,
                   std::shared_ptr<CellAnimationSettings> cellAnimationSettings,
                   Engine::Di::Optional<PauseController> pause);

    // Set on the component before it wakes.
    FieldParameters fieldParameters;
    Engine::ObjectRef<Engine::Ui::RawImage> picture;

    // Repaints in the selected skin's colours and restarts the preview from an empty field.
    virtual void UpdateState();
    void Show();
    void Hide();

    Field* PreviewField() const;
    FieldViewRenderer* Renderer() const { return renderer_.get(); }
    const std::shared_ptr<IShopItem>& Item() const { return item_; }
    // Paints every frame, also while the game is paused.
    bool NeedUpdate() const { return needUpdate_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    class PauseState;
    void OnSelected(const std::string& id);
    void ShowTexture();

    std::shared_ptr<IShop> shop_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<ShopFieldUpdater> shopFieldUpdater_;
    std::shared_ptr<ShopBlockSpawner> shopBlockSpawner_;
    std::shared_ptr<const IItemProvider<CellColoringSet>> sandSkinProvider_;
    std::shared_ptr<CellPool> cellPool_;
    std::shared_ptr<Engine::IRenderer> output_;
    std::shared_ptr<const CellAnimationSettings> animation_;

    std::unique_ptr<PauseState> pause_;
    std::unique_ptr<PreviewSandSkin> colors_;
    std::unique_ptr<FieldViewRenderer> renderer_;
    std::unique_ptr<FieldView> fieldView_;
    std::shared_ptr<Field> field_;
    std::shared_ptr<IShopItem> item_;
    Engine::SignalSubscription selected_;
    bool needUpdate_ = false;
};

}  // namespace Veltro::Granulo
