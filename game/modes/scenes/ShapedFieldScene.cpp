/*
 * Builds the scene where the player drags the next block onto the field, and runs its input.
 * BuildShapedFieldScene lays out the field with two cards below it and puts two components on the
 * field canvas: a FieldScene for the field itself and a ShapedFieldInputStage for the cards. The
 * stage feeds two previews from one GammaBlockSpawner and gives GammaGameInput a StageDropView,
 * through which the next picture is located and moved. Parts must be set before injection, and
 * injection must come before Awake. At each LevelStarted the picture goes home, is resized to the
 * field's cells and both previews are redrawn.
 */
#include "game/modes/scenes/ShapedFieldScene.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/input/IInputProvider.h"
#include "framework/utils/Provider.h"
#include "game/field/input/GammaGameInput.h"
#include "game/field/model/Field.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "game/field/update/PauseController.h"
#include "game/field/view/NextBlockViewRenderer.h"
#include "game/field/view/SandColoringProvider.h"
#include "game/flow/modes/ModeContext.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/modes/scenes/FieldScene.h"
#include "game/modes/scenes/StageParts.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Ui.h"
#include "tools/animation/TransformScale.h"
#include "tools/ui/UiExtensions.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {
namespace {

using Engine::Vector2;
namespace Ui = Engine::Ui;
using Tools::Ui::Hex;
using Tools::Ui::Place;

constexpr int FieldOrder = 0;
constexpr float FlightSeconds = 0.5f;

// One of the spawner's waiting blocks, for a preview.
class SpawnerBlock final : public IPreviewBlockSource {
public:
    // One class serves both cards: true picks the spawner's next block, false its switch block.
    SpawnerBlock(std::shared_ptr<GammaBlockSpawner> spawner, bool next) : spawner_(std::move(spawner)), next_(next) {}
    const Block* PreviewBlock() const override {
        return (next_ ? spawner_->NextBlock() : spawner_->SwitchBlock()).get();
    }
    // The switch source hands out the same event as the next one, so the two previews share one
    // refresh signal.
    Tools::Event<>& NewNextBlock() override { return spawner_->NewNextBlock; }

private:
    std::shared_ptr<GammaBlockSpawner> spawner_;
    bool next_;
};

// The drag-and-drop's view of the stage: the next block's picture moves in its card's space.
class StageDropView final : public IShapedFieldDropView {
public:
    // Copies the parts but keeps a reference to the preview, which therefore has to outlive this
    // view. The picture's position at this moment becomes home, so the view has to be built before
    // any drag moves it.
    StageDropView(const ShapedFieldInputParts& parts, const NextBlockViewRenderer& preview)
        : parts_(parts), preview_(preview) {
        if (auto* picture = parts_.nextPicture.Get()) home_ = picture->anchoredPosition();
    }
    // The tween's setter holds its own reference to the picture and could go on moving it without
    // this.
    ~StageDropView() override { flight_.Kill(); }

    // Only where the card is the topmost thing under the finger: not through a window above.
    bool IsOverPreview(Vector2 screenPoint) override {
        const Ui::RectTransform* card = parts_.nextCard.Get();
        if (!card) return false;
        if (!Tools::UiExtensions::Overlap(screenPoint, hits_) || !hits_.front().gameObject) return false;
        // The hit may be a child of the card, such as the picture or a label, so walk up the
        // parents until the card or the root is reached.
        for (const Engine::Transform* t = &hits_.front().gameObject->transform(); t; t = t->parent()) {
            if (t == card) return true;
        }
        return false;
    }
    // This is a world position, while SetPicturePosition and FlyPictureTo take a screen point; the
    // two match only where the canvas's world units are screen pixels.
    Vector2 PicturePosition() const override {
        const Ui::RectTransform* picture = parts_.nextPicture.Get();
        if (!picture) return {};
        const Engine::Vector3 p = picture->position();
        return {p.x, p.y};
    }
    void SetPicturePosition(Vector2 position) override {
        // The position set here wins over a running flight, which would otherwise overwrite it on
        // its next step.
        flight_.Kill();
        Put(position);
    }
    void FlyPictureTo(Vector2 position) override {
        flight_.Kill();
        Ui::RectTransform* picture = parts_.nextPicture.Get();
        if (!picture) return;
        const Engine::ObjectRef<Ui::RectTransform> ref(picture);
        // The target is converted once, at take-off, into the card's space, because the tween
        // moves the anchored position and not the screen position.
        const Vector2 end = AnchoredAt(position);
        auto get = [ref] { return ref ? ref->anchoredPosition() : Vector2{}; };
        auto set = [ref](Vector2 v) {
            if (ref) ref->SetAnchoredPosition(v);
        };
        flight_ = Engine::Tween::To(get, set, end, FlightSeconds).SetEase(Engine::EaseType::OutQuad).SetTarget(*picture);
    }
    Vector2 PictureSize() const override {
        const Ui::RectTransform* picture = parts_.nextPicture.Get();
        return picture ? picture->sizeDelta() : Vector2{};
    }
    Vector2 FieldPosition() const override {
        const Ui::RectTransform* field = parts_.field.Get();
        if (!field) return {};
        const Engine::Vector3 p = field->position();
        return {p.x, p.y};
    }
    Vector2 FieldSize() const override {
        const Ui::RectTransform* field = parts_.field.Get();
        return field ? field->sizeDelta() : Vector2{};
    }
    // Positions are exchanged in screen units but sizes in canvas units; this factor converts
    // between them. A picture 396 wide at a scale of 0.5 covers 198 pixels.
    float UiScale() const override {
        const Ui::Canvas* canvas = parts_.canvas.Get();
        return canvas ? canvas->scaleFactor() : 1.0f;
    }
    Engine::Vector2Int PreviewBlockOffset() const override {
        return {preview_.Painter().leftCornerX, preview_.Painter().leftCornerY};
    }
    // Without a button the caller still gets a real event to subscribe to, one that nothing here
    // raises.
    Engine::Event<>& SwitchClicked() override {
        if (Ui::Button* button = parts_.switchButton.Get()) return button->onClick;
        return noSwitch_;
    }

    // Back in its card at once: a new level starts.
    void Home() {
        // Killed first, or the flight's next step would carry the picture off again.
        flight_.Kill();
        if (auto* picture = parts_.nextPicture.Get()) picture->SetAnchoredPosition(home_);
    }
    bool IsFlying() const { return flight_.IsActive(); }

private:
    // The anchored position that puts the picture's pivot at that screen point: the picture is
    // anchored at its card's centre, which is the card's pivot.
    Vector2 AnchoredAt(Vector2 screenPoint) const {
        const auto* card = parts_.nextCard.Get();
        return card ? card->ScreenToLocal(screenPoint) : Vector2{};
    }
    void Put(Vector2 screenPoint) {
        if (auto* picture = parts_.nextPicture.Get()) picture->SetAnchoredPosition(AnchoredAt(screenPoint));
    }

    ShapedFieldInputParts parts_;
    const NextBlockViewRenderer& preview_;
    Vector2 home_;
    Engine::Tween flight_;
    Engine::Event<> noSwitch_;
    std::vector<Ui::RaycastResult> hits_;
};

// A punch of a preview picture's own scale; none without the picture.
std::unique_ptr<Tools::Animation::Punchable> PunchOf(Ui::RawImage* picture) {
    if (!picture) return nullptr;
    return std::make_unique<Tools::Animation::Punchable>(Tools::Animation::LocalScaleOf(picture->transform()),
                                                         Engine::CancellationToken::Of(picture->transform()));
}

}  // namespace

// Destruction runs upwards from the last member: the input goes before its view, the view before
// the preview it refers to, and the previews before their punches and sources. Keep this order
// when adding members.
struct ShapedFieldInputStage::State {
    std::shared_ptr<Engine::IRenderer> renderer;
    std::shared_ptr<ISandColoringProvider> skins;
    std::shared_ptr<FieldSettings> fieldSettings;
    std::shared_ptr<GammaBlockSpawner> spawner;
    std::shared_ptr<FieldProvider> fields;
    std::shared_ptr<Engine::SignalBus> bus;

    std::unique_ptr<SpawnerBlock> nextSource;
    std::unique_ptr<SpawnerBlock> switchSource;
    std::unique_ptr<Tools::Animation::Punchable> nextPunch;
    std::unique_ptr<Tools::Animation::Punchable> switchPunch;
    std::unique_ptr<NextBlockViewRenderer> nextPreview;
    std::unique_ptr<SwitchBlockViewRendererGamma> switchPreview;
    std::shared_ptr<StageDropView> view;
    std::unique_ptr<GammaGameInput> input;

    std::shared_ptr<Orvane::Utils::IRegistry<GammaGameInput>> registry;
    std::shared_ptr<Orvane::Utils::IProvider<GammaGameInput>> provider;
    Engine::SignalSubscription levelStarted;
    bool previewsStarted = false;
};

ShapedFieldInputStage::ShapedFieldInputStage() : state_(std::make_unique<State>()) {}

ShapedFieldInputStage::~ShapedFieldInputStage() = default;

void ShapedFieldInputStage::SetParts(ShapedFieldInputParts parts) { parts_ = std::move(parts); }

// Everything is resolved as required, so this stage only works in a mode that binds
// GammaBlockSpawner and a GammaGameInput registry. The parts are read here for the punches and
// copied into the view, so a later SetParts would not reach it.
void ShapedFieldInputStage::InjectFrom(Engine::Di::Container& c) {
    State& s = *state_;
    s.renderer = c.Resolve<Engine::IRenderer>();
    s.skins = c.Resolve<ISandColoringProvider>();
    s.fieldSettings = c.Resolve<FieldSettings>();
    s.spawner = c.Resolve<GammaBlockSpawner>();
    s.fields = c.Resolve<FieldProvider>();
    s.bus = c.Resolve<Engine::SignalBus>();
    s.registry = c.Resolve<Orvane::Utils::IRegistry<GammaGameInput>>();
    s.provider = c.Resolve<Orvane::Utils::IProvider<GammaGameInput>>();

    s.nextSource = std::make_unique<SpawnerBlock>(s.spawner, true);
    s.switchSource = std::make_unique<SpawnerBlock>(s.spawner, false);
    s.nextPunch = PunchOf(parts_.nextImage.Get());
    s.switchPunch = PunchOf(parts_.switchImage.Get());
    s.nextPreview = std::make_unique<NextBlockViewRenderer>(*s.renderer, *s.fieldSettings, *s.skins, *s.nextSource,
                                                            s.nextPunch.get());
    s.switchPreview = std::make_unique<SwitchBlockViewRendererGamma>(*s.renderer, *s.fieldSettings, *s.skins,
                                                                     *s.switchSource, s.switchPunch.get());
    s.view = std::make_shared<StageDropView>(parts_, *s.nextPreview);
    // The mode's own pause counter: the field loop and the view pause through it too.
    s.input = std::make_unique<GammaGameInput>(c.Resolve<Orvane::Input::IInputProvider>(), s.fields, s.bus, s.spawner,
                                               c.Resolve<PauseController>(), s.view);
}

void ShapedFieldInputStage::Awake() {
    State& s = *state_;
    if (!s.input) throw std::logic_error("ShapedFieldInputStage woke without its mode container");
    s.registry->Registry(s.input.get());
    s.levelStarted = s.bus->Subscribe<LevelStarted>([this] { OnLevelStarted(); });
    s.input->Initialize();
}

void ShapedFieldInputStage::OnLevelStarted() {
    State& s = *state_;
    s.view->Home();
    // The next block shows at the field's scale, so it lands as large as it was dragged.
    auto* field = parts_.field.Get();
    auto* picture = parts_.nextPicture.Get();
    if (field && picture && s.fields->Field && s.fields->Field->widthX > 0) {
        // Take a size limit of 660 x 1155 and a field of 80 x 200 cells: it is shown 462 wide, a
        // cell is 5.775 and, with nextFigureWidthX at 48, the side is 277.2. The width read is set
        // by FieldScene's own LevelStarted handler, so that one has to run first when the shape
        // changes.
        const float cell = field->sizeDelta().x / static_cast<float>(s.fields->Field->widthX);
        const float side = cell * static_cast<float>(s.fieldSettings->nextFigureWidthX);
        picture->SetSizeDelta({side, side});
    }
    if (!s.previewsStarted) {
        s.nextPreview->Start();
        s.switchPreview->Start();
        s.previewsStarted = true;
    } else {
        // The spawner's new blocks come without an event.
        s.nextPreview->Rerender();
        s.switchPreview->Rerender();
    }
    // Textures are fetched after Start or Rerender and handed over again at each level, so a
    // replaced texture does not leave an old picture on the card.
    if (auto* image = parts_.nextImage.Get()) image->SetTexture(s.nextPreview->GetTexture());
    if (auto* image = parts_.switchImage.Get()) image->SetTexture(s.switchPreview->GetTexture());
}

void ShapedFieldInputStage::OnDestroy() {
    State& s = *state_;
    // Stop listening before the input is told that its level ends, so no new level can start in
    // the middle of the teardown.
    s.levelStarted = {};
    if (s.input) s.input->OnLevelEnding();
    // Withdraw only this stage's own input; another stage may have published its own by now.
    if (s.registry && s.provider && s.provider->Instance() == s.input.get()) s.registry->Registry(nullptr);
}

void BuildShapedFieldScene(const Engine::SpriteRegistry& sprites) {
    using L = ShapedFieldLayout;
    Engine::GameObject::Create("ModeContext").AddComponent<Modes::ModeSceneContext>(Modes::GameModeType::Gamma);
    Ui::RectTransform& background = Stage::BuildBackground(sprites, L::FieldCentreY);

    Engine::GameObject& root = Ui::CreateObject("FieldCanvas");
    auto& canvas = root.AddComponent<Ui::Canvas>();
    canvas.SetSortingOrder(FieldOrder);
    canvas.Refresh();
    const Vector2 size = canvas.size();
    Engine::Transform& top = root.transform();

    // The authored pictures are 80 x 140 cells; another aspect fits inside this size.
    const float width = size.x * L::FieldWidthFraction;
    const float height = width * 140.0f / 80.0f;
    const Vector2 centre{0.0f, L::FieldCentreY};
    const Stage::FieldFrame frame = Stage::BuildFieldFrame(top, sprites, centre, {width, height});
    Ui::RectTransform& go = Stage::BuildCountDown(top, centre, width);

    // One field cell in canvas units; a preview is 48 cells square.
    const float cell = width / 80.0f;
    const float previewSide = cell * 48.0f;
    // Half the field, the gap and half a card below the field's centre, which leaves exactly
    // CardGap between the two edges.
    const float cardsY = centre.y - height * 0.5f - L::CardGap - L::CardHeight * 0.5f;

    // The switch card is one button; drawn before the next card so the dragged block passes over it.
    Ui::RectTransform& switchCard = Stage::BuildCard("Switch", top, sprites, {230, cardsY}, {L::SwitchCardWidth, L::CardHeight});
    // Transparent but a raycast target: it gives the card a hit area for the button. The badge and
    // its icon switch raycasts off, so a press on them falls through to it.
    Tools::Ui::AddImage(switchCard, &sprites, nullptr, {0, 0, 0, 0}).SetRaycastTarget(true);
    auto& switchButton = switchCard.gameObject().AddComponent<Ui::Button>();
    Tools::Ui::AddText(Place("SwitchTitle", &switchCard, {0.5f, 1}, {0, -50}, {L::SwitchCardWidth, 50}), "SWITCH", 38,
                       Hex(0xB49EC0), true);
    // Sized here once; only the next picture is rescaled per level, because that is the one
    // dragged onto the field.
    Ui::RectTransform& switchPicture = Place("SwitchBlock", &switchCard, {0.5f, 0.5f}, {0, -4},
                                             {previewSide * L::SwitchPreviewScale, previewSide * L::SwitchPreviewScale});
    Ui::RawImage& switchImage = Stage::AddBufferPicture(switchPicture);
    Ui::RectTransform& badge = Place("SwapBadge", &switchCard, {0.5f, 0}, {0, 58}, {76, 76});
    Tools::Ui::AddImage(badge, &sprites, "circle", Hex(0x8C7BFF), {.raycast = false});
    Tools::Ui::AddImage(Place("Icon", &badge, {0.5f, 0.5f}, {0, 0}, {46, 46}), &sprites, "restart", Engine::Color::white(),
                        {.raycast = false});

    Ui::RectTransform& nextCard = Stage::BuildCard("NextCard", top, sprites, {-170, cardsY}, {L::NextCardWidth, L::CardHeight});
    // What a drag picks the block up by.
    Tools::Ui::AddImage(nextCard, &sprites, nullptr, {0, 0, 0, 0}).SetRaycastTarget(true);
    Tools::Ui::AddText(Place("NextTitle", &nextCard, {0.5f, 1}, {0, -50}, {L::NextCardWidth, 50}), "NEXT", 38,
                       Hex(0xB49EC0), true);
    // Anchored at the card's centre, as AnchoredAt needs; the offset of -22 is the home position
    // the drop view records.
    Ui::RectTransform& nextPicture = Place("NextBlock", &nextCard, {0.5f, 0.5f}, {0, -22}, {previewSide, previewSide});
    Ui::RawImage& nextImage = Stage::AddBufferPicture(nextPicture);

    Tools::Ui::AddText(Place("Hint", &top, {0.5f, 0}, {0, 110}, {size.x, 70}),
                       "drag the block onto the field   \xC2\xB7   SWITCH swaps it", 38, Hex(0x9C8AA8), false);

    auto& fieldStage = root.AddComponent<FieldScene>();
    FieldSceneParts fieldParts;
    fieldParts.fieldGroup = frame.group;
    fieldParts.picture = frame.picture;
    fieldParts.fieldImage = frame.image;
    fieldParts.background = &background;
    fieldParts.countDown = &go;
    fieldParts.maxWidth = width;
    // The starting height is also the limit here, so a field taller in shape than 140:80 gets
    // narrower instead of higher.
    fieldParts.maxHeight = height;
    fieldStage.SetParts(std::move(fieldParts));

    auto& inputStage = root.AddComponent<ShapedFieldInputStage>();
    ShapedFieldInputParts inputParts;
    inputParts.canvas = &canvas;
    // The same rect that FieldScene resizes, so drops are measured against the field as shown, not
    // as first built.
    inputParts.field = frame.picture;
    inputParts.nextCard = &nextCard;
    inputParts.nextPicture = &nextPicture;
    inputParts.nextImage = &nextImage;
    inputParts.switchImage = &switchImage;
    inputParts.switchButton = &switchButton;
    inputStage.SetParts(std::move(inputParts));
}

}  // namespace Veltro::Granulo
