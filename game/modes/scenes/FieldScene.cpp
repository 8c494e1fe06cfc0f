/*
 * Runs the field stage of a mode scene from injection to destruction. InjectFrom builds the
 * painter, the view, an optional preview and the effects from the parts and the container; Awake
 * publishes them and hides the stage; a LevelStarted signal attaches the current field, fits the
 * picture to its shape and restarts preview and effects. LateUpdate then advances the view, passes
 * on the painter's texture and lets go when another field takes over. The order SetParts,
 * InjectFrom, Awake is required, and OnDestroy withdraws the view and the rest, because the
 * registries are handed plain pointers to objects State owns.
 */
#include "game/modes/scenes/FieldScene.h"

#include <algorithm>
#include <optional>

#include "framework/utils/Provider.h"
#include "game/field/effects/FieldEffects.h"
#include "game/field/model/Field.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/physics/FieldTextureRectProvider.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/update/IFieldItems.h"
#include "game/field/update/PauseController.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/field/view/FieldView.h"
#include "game/field/view/FieldViewRenderer.h"
#include "game/field/view/NextBlockViewRenderer.h"
#include "game/field/view/SandColoringProvider.h"
#include "game/flow/signals/LevelSignals.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "tools/animation/TransformScale.h"

namespace Veltro::Granulo {
namespace {

// Adapts the mode's PauseController to the one question the view asks; the controller is shared,
// so a pause taken elsewhere in the mode shows at the next query.
class PauseLocks final : public IPauseState {
public:
    explicit PauseLocks(std::shared_ptr<const PauseController> pause) : pause_(std::move(pause)) {}
    bool HasAnyLock() const override { return pause_->IsPaused(); }

private:
    std::shared_ptr<const PauseController> pause_;
};

// The spawner's waiting block, for the next-block preview.
class NextBlockSource final : public IPreviewBlockSource {
public:
    explicit NextBlockSource(std::shared_ptr<BlockSpawner> spawner) : spawner_(std::move(spawner)) {}
    // A borrowed pointer, null when no block waits; it is good only while that block is still
    // owned elsewhere, so ask again rather than keep it.
    const Block* PreviewBlock() const override { return spawner_->NextBlock().get(); }
    Tools::Event<>& NewNextBlock() override { return spawner_->NewNextBlock; }

private:
    std::shared_ptr<BlockSpawner> spawner_;
};

// Unpublishes on destruction if it is still the published one.
template <class T>
void Unpublish(const std::shared_ptr<Orvane::Utils::IRegistry<T>>& registry,
               const std::shared_ptr<Orvane::Utils::IProvider<T>>& provider, T* item) {
    // The published item is compared first, so a stage destroyed after another has published its
    // own does not wipe the newer one.
    if (registry && provider && item && provider->Instance() == item) registry->Registry(nullptr);
}

}  // namespace

// Members are destroyed in reverse order, and later ones are built on references to earlier ones:
// the view on the painter and pause locks, the preview on its source and punch, the effects on the
// physics world. Keep a new member below whatever it refers to.
struct FieldScene::State {
    std::shared_ptr<Engine::IRenderer> renderer;
    std::shared_ptr<ISandColoringProvider> skins;
    std::shared_ptr<FieldProvider> fields;
    std::shared_ptr<FieldUpdater> updater;
    std::shared_ptr<PauseController> pause;
    std::shared_ptr<FieldSettings> fieldSettings;
    std::shared_ptr<Engine::SignalBus> bus;

    std::unique_ptr<PauseLocks> pauseLocks;
    std::unique_ptr<FieldViewRenderer> painter;
    std::unique_ptr<FieldView> view;
    std::unique_ptr<FieldTextureRectProvider> pictureRect;
    std::unique_ptr<NextBlockSource> nextSource;
    std::unique_ptr<Tools::Animation::Punchable> previewPunch;
    std::unique_ptr<NextBlockViewRenderer> preview;
    Engine::PhysicsWorld physics;
    std::unique_ptr<FieldEffects> effects;

    std::shared_ptr<Orvane::Utils::IRegistry<FieldView>> viewRegistry;
    std::shared_ptr<Orvane::Utils::IProvider<FieldView>> viewProvider;
    std::shared_ptr<Orvane::Utils::IRegistry<FieldTextureRectProvider>> rectRegistry;
    std::shared_ptr<Orvane::Utils::IProvider<FieldTextureRectProvider>> rectProvider;
    std::shared_ptr<Orvane::Utils::IRegistry<BlockLandAnimation>> bounceRegistry;
    std::shared_ptr<Orvane::Utils::IRegistry<CountDownView>> countDownRegistry;

    Engine::SignalSubscription levelStarted;
    // The field the stage is attached to; null between levels.
    std::weak_ptr<const Field> attached;
    // Start runs once per stage; later levels only rerender the preview.
    bool previewStarted = false;
    Engine::ObjectRef<Engine::Ui::CanvasGroup> stage;
};

FieldScene::FieldScene() : state_(std::make_unique<State>()) {}

// Defaulted here rather than in the header, because unique_ptr needs State to be complete to
// delete it.
FieldScene::~FieldScene() = default;

void FieldScene::SetParts(FieldSceneParts parts) { parts_ = std::move(parts); }

void FieldScene::InjectFrom(Engine::Di::Container& c) {
    State& s = *state_;
    s.renderer = c.Resolve<Engine::IRenderer>();
    s.skins = c.Resolve<ISandColoringProvider>();
    s.fields = c.Resolve<FieldProvider>();
    s.updater = c.Resolve<FieldUpdater>();
    s.pause = c.Resolve<PauseController>();
    s.fieldSettings = c.Resolve<FieldSettings>();
    s.bus = c.Resolve<Engine::SignalBus>();

    s.pauseLocks = std::make_unique<PauseLocks>(s.pause);
    s.painter = std::make_unique<FieldViewRenderer>(*s.renderer, *s.skins, *c.Resolve<CellAnimationSettings>());
    s.view = std::make_unique<FieldView>(*s.painter, *s.pauseLocks);
    if (auto* picture = parts_.picture.Get()) s.pictureRect = std::make_unique<FieldTextureRectProvider>(*picture);

    // Both a spawner and a picture are needed. The shaped scene leaves nextImage empty, so no
    // preview is built here and its ShapedFieldInputStage draws the waiting blocks instead.
    if (auto spawner = c.TryResolve<GameBlockSpawner>(); spawner && parts_.nextImage.Get()) {
        s.nextSource = std::make_unique<NextBlockSource>(spawner);
        Engine::Transform& picture = parts_.nextImage->transform();
        s.previewPunch = std::make_unique<Tools::Animation::Punchable>(Tools::Animation::LocalScaleOf(picture),
                                                                       Engine::CancellationToken::Of(picture));
        s.preview = std::make_unique<NextBlockViewRenderer>(*s.renderer, *s.fieldSettings, *s.skins, *s.nextSource,
                                                            s.previewPunch.get());
    }

    s.viewRegistry = c.Resolve<Orvane::Utils::IRegistry<FieldView>>();
    s.viewProvider = c.Resolve<Orvane::Utils::IProvider<FieldView>>();
    s.rectRegistry = c.Resolve<Orvane::Utils::IRegistry<FieldTextureRectProvider>>();
    s.rectProvider = c.Resolve<Orvane::Utils::IProvider<FieldTextureRectProvider>>();
    s.bounceRegistry = c.TryResolve<Orvane::Utils::IRegistry<BlockLandAnimation>>();
    s.countDownRegistry = c.TryResolve<Orvane::Utils::IRegistry<CountDownView>>();

    if (auto* group = parts_.fieldGroup.Get()) {
        FieldEffectsParts effects;
        effects.fieldProvider = s.fields;
        effects.fieldUpdater = s.updater.get();
        effects.items = c.TryResolve<IFieldItemsProvider>();
        effects.sandSkin = s.skins.get();
        effects.physics = &s.physics;
        effects.fieldPicture = group;
        effects.background = parts_.background.Get();
        effects.backSkin = c.TryResolve<IBackSkinColors>().get();
        effects.countDownGraphic = parts_.countDown.Get();
        effects.bounce = BlockLandAnimationSettings::Default();
        Engine::PlayerLoop* loop = Engine::PlayerLoop::Current();
        // The physics world and the effects are both given this loop, so its absence stops
        // injection instead of leaving a null to be dereferenced.
        if (!loop) throw std::logic_error("FieldScene needs a running player loop");
        s.physics.AttachTo(*loop);
        s.effects = std::make_unique<FieldEffects>(std::move(effects), *loop);
    }
}

void FieldScene::Awake() {
    State& s = *state_;
    // The view is created in InjectFrom, so a null here means Awake came before injection;
    // LateUpdate relies on this check and uses the view untested.
    if (!s.view) throw std::logic_error("FieldScene woke without its mode container");
    s.viewRegistry->Registry(s.view.get());
    if (s.pictureRect) s.rectRegistry->Registry(s.pictureRect.get());
    if (s.effects && s.bounceRegistry) s.bounceRegistry->Registry(s.effects->Bounce());
    if (s.effects && s.countDownRegistry) s.countDownRegistry->Registry(s.effects->CountDownComponent());
    s.levelStarted = s.bus->Subscribe<LevelStarted>([this] { OnLevelStarted(); });
    // Nothing of the stage shows before its first level: the field has not been painted yet
    // (home fades in over this scene at start).
    auto* stage = gameObject().GetComponent<Engine::Ui::CanvasGroup>();
    if (!stage) stage = &gameObject().AddComponent<Engine::Ui::CanvasGroup>();
    stage->SetAlpha(0.0f);
    s.stage = stage;
}

void FieldScene::OnLevelStarted() {
    State& s = *state_;
    const std::shared_ptr<Field>& field = s.fields->Field;
    if (!field) return;
    // End the old level before starting the new one, since the signal may come before LateUpdate
    // has noticed that the field was replaced.
    LetGo();
    s.attached = field;
    if (auto* stage = s.stage.Get()) stage->SetAlpha(1.0f);
    // The picture takes the field's aspect inside the stage's largest size.
    auto* picture = parts_.picture.Get();
    auto* group = parts_.fieldGroup.Get();
    if (picture && group && parts_.maxWidth > 0.0f && parts_.maxHeight > 0.0f) {
        // Cells high over cells wide, with a zero width counted as 1. With limits of 660 x 1560, a
        // field of 80 x 140 has aspect 1.75 and gets 660 x 1155; one of 80 x 200 would be 1650
        // high, so it is cut to 1560 and narrowed to 624.
        const float aspect = static_cast<float>(field->heightY) / static_cast<float>(std::max(field->widthX, 1));
        float width = parts_.maxWidth;
        float height = width * aspect;
        if (height > parts_.maxHeight) {
            height = parts_.maxHeight;
            width = height / aspect;
        }
        // The bouncing group and the picture are sized alike, and before the effects start below,
        // so those find the final size.
        group->SetSizeDelta({width, height});
        picture->SetSizeDelta({width, height});
    }
    if (s.effects) s.effects->OnLevelStarted();
    if (s.preview) {
        if (!s.previewStarted) {
            s.preview->Start();
            s.previewStarted = true;
        } else {
            s.preview->Rerender();
        }
        if (auto* next = parts_.nextImage.Get()) next->SetTexture(s.preview->GetTexture());
    }
}

void FieldScene::LetGo() {
    State& s = *state_;
    // With a view present this does not return early, so the effects can get OnLevelEnding with
    // nothing attached: before the first level, or twice in a row.
    if (s.attached.expired() && !s.view) return;
    if (s.effects) s.effects->OnLevelEnding();
    s.attached.reset();
}

void FieldScene::LateUpdate() {
    State& s = *state_;
    // The level's field was replaced or let go of: stop following it.
    if (!s.attached.expired() && s.attached.lock() != s.fields->Field) {
        LetGo();
        s.view->OnLevelEnded();
    }
    // Runs between levels as well. It comes before the texture check, so a texture swapped by this
    // update is shown in the same frame.
    s.view->Update(Engine::Time::deltaTime());
    if (auto* image = parts_.fieldImage.Get(); image && image->shownTexture() != s.painter->GetTexture())
        image->SetTexture(s.painter->GetTexture());
}

void FieldScene::OnDestroy() {
    State& s = *state_;
    // Unsubscribe first, so no LevelStarted can reach this object while it is being taken apart.
    s.levelStarted = {};
    LetGo();
    if (s.view) s.view->OnLevelEnded();
    Unpublish(s.viewRegistry, s.viewProvider, s.view.get());
    Unpublish(s.rectRegistry, s.rectProvider, s.pictureRect.get());
    if (s.effects) {
        if (s.bounceRegistry) s.bounceRegistry->Registry(nullptr);
        if (s.countDownRegistry) s.countDownRegistry->Registry(nullptr);
    }
}

}  // namespace Veltro::Granulo
