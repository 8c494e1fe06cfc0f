/*
 * Keeps a small sand field and shows its picture in the shop while a sand item is selected. Awake
 * builds the field, the colours, the renderer and the view in that order, because the later ones
 * are given the earlier ones. A selection then goes through OnSelected to UpdateState, which stops
 * the updater, swaps the colours, restarts the renderer and hands the field back to the updater.
 * The updater moves the sand, while Update here serves the picture.
 */
#include "game/shop/views/SandSkinView.h"

#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/update/PauseController.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/field/view/FieldView.h"
#include "game/field/view/FieldViewRenderer.h"
#include "game/shop/model/IShop.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/SkinProvider.h"
#include "game/shop/views/PreviewSandSkin.h"
#include "game/shop/views/ShopFieldUpdater.h"
#include "platform/core/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RawImage.h"

namespace Veltro::Granulo {

// The game's pause locks when there are any; never paused without them.
class SandSkinView::PauseState final : public IPauseState {
public:
    explicit PauseState(std::shared_ptr<PauseController> pause) : pause_(std::move(pause)) {}
    bool HasAnyLock() const override { return pause_ && pause_->IsPaused(); }

private:
    std::shared_ptr<PauseController> pause_;
};

FieldParameters ShopPreviewFieldParameters() {
    FieldParameters parameters;
    // At 4 cells a square, 40 by 60 cells give room for 10 squares across and 15 up; at 8 pixels a
    // cell the picture is 320 by 480.
    parameters.widthX = 40;
    parameters.heightY = 60;
    parameters.blockSize = 4;
    parameters.viewSize = 8;
    return parameters;
}

// The defaults go in at construction, so values set on the component before Awake replace them.
SandSkinView::SandSkinView() { fieldParameters = ShopPreviewFieldParameters(); }
// Defined here because the unique_ptr members need their complete types to be destroyed, and the
// header only declares those.
SandSkinView::~SandSkinView() = default;

void SandSkinView::Construct(std::shared_ptr<IShop> shop, std::shared_ptr<Engine::SignalBus> signalBus,
                             std::shared_ptr<ShopFieldUpdater> shopFieldUpdater,
                             std::shared_ptr<ShopBlockSpawner> shopBlockSpawner,
                             std::shared_ptr<IItemProvider<CellColoringSet>> sandSkinProvider,
                             std::shared_ptr<CellPool> cellPool, std::shared_ptr<Engine::IRenderer> renderer,
                             std::shared_ptr<CellAnimationSettings> cellAnimationSettings,
                             Engine::Di::Optional<PauseController> pause) {
    shop_ = std::move(shop);
    signalBus_ = std::move(signalBus);
    shopFieldUpdater_ = std::move(shopFieldUpdater);
    shopBlockSpawner_ = std::move(shopBlockSpawner);
    sandSkinProvider_ = std::move(sandSkinProvider);
    cellPool_ = std::move(cellPool);
    output_ = std::move(renderer);
    animation_ = std::move(cellAnimationSettings);
    pause_ = std::make_unique<PauseState>(std::move(pause));
}

Field* SandSkinView::PreviewField() const { return field_.get(); }

void SandSkinView::Awake() {
    Engine::ObjectRef<SandSkinView> self(this);
    selected_ = signalBus_->Subscribe<ShopItemSelected>([self](const ShopItemSelected& s) {
        if (auto* view = self.Get()) view->OnSelected(s.Id);
    });
    field_ = std::make_shared<Field>(fieldParameters, *cellPool_);
    colors_ = std::make_unique<PreviewSandSkin>(sandSkinProvider_->CurrentItem());
    renderer_ = std::make_unique<FieldViewRenderer>(*output_, *colors_, *animation_);
    fieldView_ = std::make_unique<FieldView>(*renderer_, *pause_);
    const FieldPictureRect rect{{static_cast<float>(field_->viewWidthX()), static_cast<float>(field_->viewHeightY())},
                                {0.0f, 0.0f},
                                1.0f};
    fieldView_->Setup(*field_, rect, 0.0f);
    ShowTexture();
}

void SandSkinView::Update() {
    if (!fieldView_) return;
    // Calling the renderer directly goes past the view, which is the one that was given the pause
    // state.
    if (needUpdate_) {
        renderer_->Triangulate(Engine::Time::deltaTime());  // also while paused
    } else {
        fieldView_->Update(Engine::Time::deltaTime());
    }
}

void SandSkinView::OnSelected(const std::string& id) {
    item_ = shop_->GetItem<IShopItem>(id);
    if (item_ && item_->ShopGroup() == ShopGroup::Sand) {
        Show();
        UpdateState();
    } else {
        Hide();
    }
}

void SandSkinView::UpdateState() {
    if (!field_ || !renderer_) return;  // the view could not be built
    // Ends the old run before the colours and the renderer change under it; Prepare below starts a
    // new one.
    shopFieldUpdater_->StopUpdateField();
    // Replaces the contents in place, since the renderer was built with this same object.
    colors_->Set(PreviewedItem(*sandSkinProvider_));
    renderer_->Initialize(*field_);  // a fresh painter and buffer for the new colours
    ShowTexture();
    // Comes last because it empties the field and may land a first block right away, which the new
    // painter then has to show.
    shopFieldUpdater_->Prepare(*field_);
}

void SandSkinView::Show() {
    needUpdate_ = true;
    gameObject().SetActive(true);
}

void SandSkinView::Hide() {
    // The loop is run by the updater's coroutine provider, not by this object, so it is stopped
    // explicitly instead of relying on the deactivation.
    shopFieldUpdater_->StopUpdateField();
    gameObject().SetActive(false);
    needUpdate_ = false;
}

void SandSkinView::ShowTexture() {
    if (auto* image = picture.Get()) {
        image->SetTexture(renderer_->GetTexture());
        // With a start of 1 and a height of -1, v runs from 1 down to 0: a quarter of the way
        // along, it samples 0.75.
        image->SetUvRect({0.0f, 1.0f, 1.0f, -1.0f});  // the buffer's rows count from the bottom
    }
}

// The order matters. The subscription goes first so no selection restarts the preview, the updater
// stops before the field gives up its cells, and the image lets go of the texture before the
// renderer is destroyed. The view goes before the renderer and field it was given. The null checks
// cover a component that was never fully built.
void SandSkinView::OnDestroy() {
    selected_.Reset();
    if (shopFieldUpdater_) shopFieldUpdater_->StopUpdateField();
    if (auto* image = picture.Get()) image->SetTexture(nullptr);
    // The waiting block's cells go back to the pool; the spawner replaces it on its next Prepare.
    if (shopBlockSpawner_) {
        if (const auto& waiting = shopBlockSpawner_->NextBlock()) waiting->Dispose();
    }
    if (fieldView_) fieldView_->OnLevelEnded();
    if (field_) field_->ReturnCellsIntoThePool();
    fieldView_.reset();
    renderer_.reset();
    field_.reset();
}

}  // namespace Veltro::Granulo
