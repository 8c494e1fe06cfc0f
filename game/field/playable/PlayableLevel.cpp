/*
 * Wires the spawner, updater, renderer, input, score and effects into one playable field and
 * drives it from the player loop. The constructor makes what needs no scene, Build adds the UI
 * when the scene loads, and LateUpdate then starts levels, restarts them and begins play after the
 * countdown. The parts share the current field through the provider, which is empty between
 * EndLevel and the next StartLevel. An overflowing field only raises a flag, and the restart
 * itself happens in LateUpdate.
 */
#include "game/field/playable/PlayableLevel.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/input/InputProvider.h"
#include "game/field/checkers/LevelSignals.h"
#include "game/field/input/GameInput.h"
#include "game/field/model/CellPool.h"
#include "game/field/playable/FieldDump.h"
#include "game/field/playable/PlayableAdapters.h"
#include "game/field/playable/ScoreSinks.h"
#include "game/field/effects/FieldEffects.h"
#include "game/field/score/ScoreLabels.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/spawners/ViewColoringAdapters.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/view/CellAnimationSettings.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tasks/Task.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"

namespace Veltro::Granulo {
namespace {

using Engine::Color;
using Engine::Vector2;
namespace Ui = Engine::Ui;

constexpr int ColorsAmount = 4;
// Larger than the field's 80 x 140 = 11200 cells, with 4800 to spare; look at it again if the
// field grows.
constexpr int PoolCells = 16000;
// Of the canvas width: one field column is exactly one column of the finger's drag.
constexpr float FieldWidthFraction = 0.55f;

Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Both anchors are the same point, so the rectangle does not stretch with its parent and `size` is
// its full size. The position counts from that anchor with y upwards: anchor {0.5, 1} with {0,
// -190} lies 190 units below the parent's top edge.
Ui::RectTransform& Place(const char* name, Engine::Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Ui::RectTransform& rt = Ui::CreateRect(name, &parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Ui::Text& Label(Ui::RectTransform& rt, std::string text, float size, Color color, bool bold) {
    auto& label = rt.gameObject().AddComponent<Ui::Text>(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(Ui::TextAnchor::MiddleCenter);
    label.SetBold(bold);
    label.SetWrap(false);
    label.SetRaycastTarget(false);
    return label;
}

// Landing bounce depth in reference pixels: a plain landing, a swipe drop.
BlockLandAnimationSettings Bounce() {
    BlockLandAnimationSettings s;
    s.tweenDownSettings = {{0.08f, Engine::EaseType::OutQuad}, -14};
    s.tweenUpSettings = {0.22f, Engine::EaseType::OutBack};
    s.tweenDownStrongSettings = {{0.07f, Engine::EaseType::OutQuad}, -44};
    s.tweenUpStrongSettings = {0.3f, Engine::EaseType::OutBack};
    return s;
}

FieldSettings PlainFieldSettings() {
    FieldSettings s;
    s.fieldParameters.widthX = 80;
    s.fieldParameters.heightY = 140;
    return s;
}

}  // namespace

// Members are built in the order they are declared, and many take references to earlier ones: ui
// to fonts and sprites, view to fieldRenderer and pauseLocks, preview to nextSource, which itself
// refers to spawner. Moving one above something it uses would hand it an object that does not
// exist yet. Destruction runs backwards, so users go before what they use.
struct PlayableLevel::Impl {
    // Borrowed from the caller, like the three references below; they have to outlive this object.
    Engine::PlayerLoop& loop;
    Engine::RoutineRunner& routines;
    Engine::IRenderer& renderer;
    const IFrameDrawPolicy& drawPolicy;
    Engine::FontLibrary fonts{renderer};
    Engine::SpriteRegistry sprites;
    Ui::UiRenderer ui{renderer, fonts, sprites};

    std::shared_ptr<FieldSettings> fieldSettings = std::make_shared<FieldSettings>(PlainFieldSettings());
    // Each Field is given a reference to this pool. The pool stands before the provider so that it
    // is destroyed after the provider's field.
    std::shared_ptr<CellPool> pool = std::make_shared<CellPool>(PoolCells);
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    DefaultSandColoringProvider skins{"Settings/Granulo"};
    FieldViewRenderer fieldRenderer{renderer, skins, LoadCellAnimationSettings("Settings/Granulo")};
    std::shared_ptr<PauseController> pause = std::make_shared<PauseController>();
    PauseLocks pauseLocks{*pause};
    FieldView view{fieldRenderer, pauseLocks};
    std::shared_ptr<SandSkinBlockColoring> coloring = std::make_shared<SandSkinBlockColoring>(skins);
    GameBlockSpawner spawner{fieldSettings, pool, std::make_shared<FieldRendererBlockCellPainter>(fieldRenderer),
                             std::make_shared<FixedLevelNumber>(),
                             std::make_shared<FixedColorsAmountProvider>(ColorsAmount)};
    NextBlockSource nextSource{spawner};
    NextBlockViewRenderer preview{renderer, *fieldSettings, skins, nextSource};
    // Set in the constructor body, as are inputProvider and scoreManager. The game input, the
    // score views and fx stay null until Build, so code that can run earlier has to test them or
    // `built`.
    std::shared_ptr<FieldUpdater> updater;
    std::shared_ptr<Orvane::Input::InputProvider> inputProvider;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<GameInput> gameInput;

    // Kept for the run: the save system is not wired here yet.
    std::shared_ptr<ScoreSave> scoreSave = std::make_shared<ScoreSave>();
    std::shared_ptr<ScoreManager> scoreManager;
    std::unique_ptr<ScoreView> scoreView;
    std::unique_ptr<MaxScoreView> maxScoreView;
    std::unique_ptr<NewScoreImageLabel> newBest;

    Engine::PhysicsWorld physics;
    FixedBackSkinColors backSkin{{Hex(0x2A1B3D), Hex(0x07060D)}};
    std::unique_ptr<FieldEffects> fx;
    // Replaced by each StartLevel and polled by LateUpdate; its completion is what lets play
    // begin.
    Engine::Task<void> countDown;

    Engine::ObjectRef<Ui::Canvas> canvas;
    Engine::ObjectRef<Ui::RawImage> fieldImage;
    Engine::ObjectRef<Ui::RawImage> previewImage;

    int levels = 0;
    // `built` holds LateUpdate back until the UI exists, and `started` marks the once-per-run
    // set-up as done. `playing` is false during a countdown, and `restartPending` carries an
    // overflow from the field's event to LateUpdate.
    bool built = false;
    bool started = false;
    bool playing = false;
    bool restartPending = false;
    std::vector<Engine::EventSubscription> fieldSubscriptions;
    // These and the loop handles below are the last members, so they are destroyed first, ahead of
    // the objects their callbacks reach through `this`.
    Engine::EventSubscription dumpField, dumpScore, dumpBlock;
    Engine::PlayerLoop::Handle paint, draw;

    Impl(Engine::PlayerLoop& l, Engine::RoutineRunner& r, Engine::IRenderer& out, Engine::InputSystem& input,
         const IFrameDrawPolicy& policy)
        : loop(l), routines(r), renderer(out), drawPolicy(policy) {
        sprites.AddProceduralSprites(64);
        auto updateSettings = std::make_shared<FieldUpdateSettings>(
            Engine::LoadSettings<FieldUpdateSettings>("Settings/Granulo"));
        updater = std::make_shared<FieldUpdater>(provider, updateSettings, routines, pause,
                                                 std::make_shared<FixedGravitySpeedCoefProvider>());
        // Takes the updater, so it can only be made after it.
        scoreManager = std::make_shared<ScoreManager>(
            provider, std::make_shared<ScoreSettings>(Engine::LoadSettings<ScoreSettings>("Settings/Granulo")), updater,
            scoreSave);
        physics.AttachTo(loop);
        const auto inputSettings = Engine::LoadSettings<Orvane::Input::CustomInputSettings>("Settings/Input");
        inputProvider = std::make_shared<Orvane::Input::InputProvider>(inputSettings, input);
        bus->DeclareSignal<LevelStarted>();
        // Both callbacks are registered before any scene is built, so each must cope with a
        // missing UI: LateUpdate tests `built`, Draw tests the canvas reference.
        paint = loop.Add(Engine::LoopPhase::LateUpdate, Engine::LoopOrder::Components, [this] { LateUpdate(); });
        draw = loop.Add(Engine::LoopPhase::Render, Engine::LoopOrder::Components, [this] { Draw(); });
        dumpField = Engine::StateDump::Register("field", [this](nlohmann::ordered_json& out) { DumpField(out); });
        dumpScore = Engine::StateDump::Register("score", [this](nlohmann::ordered_json& out) {
            out = {{"value", scoreManager->CurrentValue}, {"best", scoreSave->MaxScore}, {"levelsStarted", levels}};
        });
        dumpBlock = Engine::StateDump::Register("block", [this](nlohmann::ordered_json& out) { DumpBlock(out); });
    }

    // This can run before Build, when gameInput and fx are still null, or before any level has
    // started. The parts are told that the level ends while the field still exists, and the
    // subscription to the field's event goes before the field does.
    ~Impl() {
        if (gameInput) gameInput->OnLevelEnding();
        if (fx) fx->OnLevelEnding();
        updater->OnLevelEnding();
        view.OnLevelEnded();
        fieldSubscriptions.clear();
        provider->Field.reset();
    }

    // Makes an empty parent with a shadow and a backing as children; callers add their labels to
    // the returned parent. The shadow is 60 units larger in total and 10 lower, so it shows 20
    // above the card, 40 below and 30 at each side.
    Ui::RectTransform& Card(const char* name, Engine::Transform& parent, Vector2 position, Vector2 size) {
        Ui::RectTransform& card = Place(name, parent, {0.5f, 0.5f}, position, size);
        auto& shadow = Place("Shadow", card, {0.5f, 0.5f}, {0, -10}, size + Vector2{60, 60})
                           .gameObject()
                           .AddComponent<Ui::Image>(sprites.Find("shadow"));
        shadow.SetType(Ui::Image::Type::Sliced);
        shadow.SetColor({0, 0, 0, 0.55f});
        shadow.SetRaycastTarget(false);
        auto& back = Place("Back", card, {0.5f, 0.5f}, {0, 0}, size).gameObject().AddComponent<Ui::Image>(
            sprites.Find("rounded_rect"));
        back.SetType(Ui::Image::Type::Sliced);
        back.SetPixelsPerUnitMultiplier(0.6f);
        back.SetColor(Hex(0x1B1426));
        back.SetRaycastTarget(false);
        auto& shine = back.gameObject().AddComponent<Ui::UiGradient>();
        shine.SetColor1(Hex(0x2A2038));
        shine.SetColor2(Hex(0x17111F));
        shine.SetAngle(90);
        return card;
    }

    // Runs when the scene is loaded. The order matters: the rectangles come first, because the
    // score views, the effects and the input are then constructed from them, and `built` is set
    // last.
    void Build() {
        Engine::GameObject& root = Ui::CreateObject("Canvas");
        canvas = &root.AddComponent<Ui::Canvas>();
        Engine::Transform& top = root.transform();
        // The canvas size is read next and the field and card widths derive from it, so it has to
        // be up to date here.
        canvas->Refresh();
        const Vector2 size = canvas->size();

        Ui::RectTransform& back = Ui::CreateRect("Background", &top);
        back.Stretch();
        auto& backImage = back.gameObject().AddComponent<Ui::Image>();
        backImage.SetRaycastTarget(false);
        back.gameObject().AddComponent<Ui::UiGradient>();
        // A warm haze behind the field.
        const float width = size.x * FieldWidthFraction;
        // Keeps the field's 80:140 proportions so that cells come out square: a canvas 1080 wide
        // gives a width of 594 and a height of 594 * 140 / 80 = 1039.5.
        const float height = width * static_cast<float>(fieldSettings->fieldParameters.heightY) /
                             static_cast<float>(fieldSettings->fieldParameters.widthX);
        const Vector2 centre{0.0f, -130.0f};
        auto& haze = Place("Haze", top, {0.5f, 0.5f}, centre, {width * 2.2f, height * 1.3f})
                         .gameObject()
                         .AddComponent<Ui::Image>(sprites.Find("glow"));
        haze.SetColor(Hex(0xFF8A3D, 0.16f));
        haze.SetRaycastTarget(false);

        // The picture bounces with its frame; the group is exactly the picture's rect.
        Ui::RectTransform& group = Place("FieldGroup", top, {0.5f, 0.5f}, centre, {width, height});
        // `grow` is the total added to each dimension, half of it per side. The rim's 26 reaches
        // 13 units beyond the picture and the well's 10 reaches 5, which leaves 8 units of rim
        // visible around the well. The sizes shrink from call to call so that each later layer
        // leaves an edge of the one before.
        auto frame = [&](const char* name, float grow, Color c, const char* sprite, float ppu) {
            Ui::RectTransform& rt = Place(name, group, {0.5f, 0.5f}, {0, 0}, {width + grow, height + grow});
            auto& image = rt.gameObject().AddComponent<Ui::Image>(sprites.Find(sprite));
            image.SetType(Ui::Image::Type::Sliced);
            image.SetColor(c);
            image.SetPixelsPerUnitMultiplier(ppu);
            image.SetRaycastTarget(false);
            return &image;
        };
        frame("FieldShadow", 110, {0, 0, 0, 0.75f}, "shadow", 1.4f);
        frame("FieldGlow", 60, Hex(0xFF9A4A, 0.22f), "shadow", 1.2f);
        auto* rim = frame("FieldRim", 26, Hex(0x5A3A2A), "rounded_rect", 0.6f);
        auto& rimShine = rim->gameObject().AddComponent<Ui::UiGradient>();
        rimShine.SetColor1(Hex(0x7A5038));
        rimShine.SetColor2(Hex(0x2E1E1A));
        rimShine.SetAngle(90);
        auto* well = frame("FieldBack", 10, Hex(0x0D0A12), "rounded_rect", 0.5f);
        auto& wellShade = well->gameObject().AddComponent<Ui::UiGradient>();
        wellShade.SetColor1(Hex(0x0B0910));
        wellShade.SetColor2(Hex(0x2A1A22));
        wellShade.SetAngle(90);
        Ui::RectTransform& picture = Place("Field", group, {0.5f, 0.5f}, {0, 0}, {width, height});
        auto& image = picture.gameObject().AddComponent<Ui::RawImage>();
        image.SetUvRect({0, 1, 1, -1});  // the buffer's rows count from the bottom
        image.SetRaycastTarget(false);
        fieldImage = &image;

        // The score card and the next block side by side between the title and the field.
        const float topY = centre.y + height * 0.5f;
        Label(Place("Title", top, {0.5f, 1}, {0, -190}, {size.x, 140}), "GRANULO", 104, Hex(0xFFE3C2), true);
        Label(Place("Hint", top, {0.5f, 0}, {0, 120}, {size.x, 70}),
              "drag to move   \xC2\xB7   tap to rotate   \xC2\xB7   swipe down to drop", 38, Hex(0x9C8AA8), false);

        // The row is 80 units wider than the field at each side, and the score card takes what the
        // next card and the gap leave. For a field 594 wide the row is 754 and the score card 754
        // - 300 - 36 = 418. The cards then span -377 to 41 and 77 to 377, exactly the gap apart.
        const float rowWidth = width + 160.0f, cardHeight = 290.0f, gap = 36.0f;
        const float nextWidth = 300.0f, scoreWidth = rowWidth - nextWidth - gap;
        // Card positions are centres, so half the height is added to leave 70 units between the
        // field's top and the card's bottom edge.
        const float cardY = topY + 70.0f + cardHeight * 0.5f;
        Ui::RectTransform& scoreCard =
            Card("ScoreCard", top, {-rowWidth * 0.5f + scoreWidth * 0.5f, cardY}, {scoreWidth, cardHeight});
        Label(Place("ScoreTitle", scoreCard, {0.5f, 1}, {0, -50}, {scoreWidth, 50}), "SCORE", 38, Hex(0xB49EC0), true);
        auto& scoreText = Label(Place("Score", scoreCard, {0.5f, 0.5f}, {0, 5}, {scoreWidth, 120}), "000", 112,
                                Hex(0xFFC46B), true);
        auto& bestText =
            Label(Place("Best", scoreCard, {0, 0}, {140, 50}, {240, 50}), "BEST 0", 34, Hex(0xB49EC0), false);
        Ui::RectTransform& badge = Place("NewBest", scoreCard, {1, 0}, {-135, 50}, {210, 60});
        auto& pill = badge.gameObject().AddComponent<Ui::Image>(sprites.Find("rounded_rect"));
        pill.SetType(Ui::Image::Type::Sliced);
        pill.SetPixelsPerUnitMultiplier(0.35f);
        pill.SetColor(Hex(0xFF7A3D));
        pill.SetRaycastTarget(false);
        Label(Place("NewBestText", badge, {0.5f, 0.5f}, {0, 0}, {210, 60}), "NEW BEST", 30, Hex(0xFFF4E6), true);

        Ui::RectTransform& nextCard =
            Card("NextCard", top, {rowWidth * 0.5f - nextWidth * 0.5f, cardY}, {nextWidth, cardHeight});
        Label(Place("NextTitle", nextCard, {0.5f, 1}, {0, -50}, {nextWidth, 50}), "NEXT", 38, Hex(0xB49EC0), true);
        Ui::RectTransform& next = Place("Next", nextCard, {0.5f, 0.5f}, {0, -28}, {180, 180});
        auto& nextImage = next.gameObject().AddComponent<Ui::RawImage>();
        // Flipped vertically for the same reason as the field picture.
        nextImage.SetUvRect({0, 1, 1, -1});
        nextImage.SetRaycastTarget(false);
        previewImage = &nextImage;

        Ui::RectTransform& go = Place("CountDown", top, {0.5f, 0.5f}, centre, {width, 200});
        Label(go, "GO!", 150, Hex(0xFFE3C2), true);

        scoreView = std::make_unique<ScoreView>(scoreManager, routines, std::make_shared<UiTextSink>(&scoreText));
        maxScoreView = std::make_unique<MaxScoreView>(scoreSave, std::make_shared<UiTextSink>(&bestText), "BEST {0}");
        newBest = std::make_unique<NewScoreImageLabel>(scoreManager, routines,
                                                       std::make_shared<UiBadgeSink>(&badge));

        // The effects receive plain addresses of skins, physics, backSkin and the updater. All
        // four are declared before fx, so they are still there while fx is being destroyed.
        FieldEffectsParts parts;
        parts.fieldProvider = provider;
        parts.fieldUpdater = updater.get();
        parts.sandSkin = &skins;
        parts.physics = &physics;
        // The group, not the picture itself, so that the frame layers move along with the field.
        parts.fieldPicture = &group;
        parts.background = &back;
        parts.backSkin = &backSkin;
        parts.countDownGraphic = &go;
        parts.bounce = Bounce();
        fx = std::make_unique<FieldEffects>(std::move(parts), loop);
        // The skin colours the background; it runs top to bottom.
        if (auto* gradient = backImage.GetComponent<Ui::UiGradient>()) gradient->SetAngle(90);

        gameInput = std::make_shared<GameInput>(inputProvider, provider, bus, Orvane::Input::CustomInputSettings{
                                                    Engine::LoadSettings<Orvane::Input::CustomInputSettings>("Settings/Input")},
                                                updater, pause, std::make_shared<CanvasGameScreen>(canvas),
                                                std::make_shared<UiInputBlockerTest>());
        gameInput->Initialize();
        built = true;  // the first level starts once the scene's components are awake
    }

    // A fresh field, shown at once; the block falls once the countdown ends.
    void StartLevel() {
        ++levels;
        playing = false;
        // The effects, score manager, updater and input were given the provider and not a field,
        // so the new field has to be in place before any of them is started below.
        provider->Field = std::make_shared<Field>(fieldSettings->fieldParameters, *pool);
        Field& field = *provider->Field;
        // Setup takes the picture's rectangle from the layout, which must match the current screen
        // first.
        canvas->Refresh();
        view.Setup(field, fx->TextureRect().PictureRect(), 0.0f);
        // Needed for every level, since EndLevel clears the image's texture; it is fetched after
        // Setup has prepared the renderer for this field.
        fieldImage->SetTexture(fieldRenderer.GetTexture());
        spawner.Prepare(field, coloring);
        scoreManager->Prepare();
        fieldSubscriptions.clear();
        // Only raises a flag. Restarting from here would release the field while it is still
        // raising this very event.
        fieldSubscriptions.push_back(field.RunOutOfSpaceForBlock.Subscribe([this](Block&) { restartPending = true; }));
        fx->OnLevelStarted();
        // Comes after the subscription, so an overflow caused by the very first block is noticed
        // too.
        spawner.SpawnNext();
        // The preview and the score view are started once and live on through later levels, where
        // the preview only needs a repaint for the new waiting block. The best score and its badge
        // are started anew for each level.
        if (!started) {
            preview.Start();
            previewImage->SetTexture(preview.GetTexture());
            scoreView->Start();
            started = true;
        } else {
            preview.Rerender();
        }
        maxScoreView->Start();
        newBest->Start();
        view.SetNeedUpdate();
        countDown = fx->CountDown();
    }

    // Called once per level, because it sets the flag LateUpdate tests. The updater is prepared
    // before LevelStarted is fired, so listeners find it ready, and input is enabled last.
    void BeginPlay() {
        playing = true;
        updater->Prepare();
        bus->Fire<LevelStarted>();
        gameInput->IsEnabled = true;
        inputProvider->Enable();
    }

    // Only for a running, fully built level, as nothing is tested for null. Every part is told of
    // the end before the field is released. The score is left alone, and `playing` keeps its value
    // until StartLevel clears it, so the two are meant to be called back to back.
    void EndLevel() {
        gameInput->OnLevelEnding();
        gameInput->IsEnabled = false;
        fx->OnLevelEnding();
        updater->OnLevelEnding();
        view.OnLevelEnded();
        fieldImage->SetTexture(nullptr);
        fieldSubscriptions.clear();
        provider->Field.reset();
    }

    // The steps build on each other: make sure there is a field, replace it if it overflowed,
    // begin play if the countdown is over, then repaint. The view therefore always updates with
    // the field that is current at the end of the pass.
    void LateUpdate() {
        if (!built) return;
        if (!provider->Field) StartLevel();
        if (restartPending) {
            // Cleared before the restart, not after it: if the new level's first block overflows
            // at once, StartLevel sets the flag again and the next pass handles it.
            restartPending = false;
            Engine::Log::Message("Field overflowed at score " + std::to_string(scoreManager->CurrentValue) +
                                 "; a fresh field starts");
            EndLevel();
            StartLevel();
        }
        // A countdown that is already complete when StartLevel returns starts play in this same
        // pass.
        if (!playing && countDown.IsCompleted()) BeginPlay();
        gameInput->CalculateConstants();  // the window may have been resized
        view.Update(Engine::Time::deltaTime());
    }

    // Skipping a frame affects drawing only; LateUpdate keeps the game going whatever the policy
    // says.
    void Draw() {
        if (!drawPolicy.ShouldDraw()) {
            if (Ui::Canvas* c = canvas.Get()) c->Refresh();  // layout follows the screen even when not drawn
            return;
        }
        renderer.BeginFrame(Hex(0x07060D));
        ui.Draw();
    }

    // With no field the output is left untouched, so a reader must expect the keys to be absent.
    void DumpField(nlohmann::ordered_json& out) const {
        const Field* field = provider->Field.get();
        if (!field) return;
        out["width"] = field->widthX;
        out["height"] = field->heightY;
        out["rows"] = FieldRows(*field);
    }

    void DumpBlock(nlohmann::ordered_json& out) const {
        const Field* field = provider->Field.get();
        const Block* b = field ? field->Block() : nullptr;
        if (!b) return;
        // The sides are stored as offsets from the block's index, and the dump gives field
        // columns: x 40 with a left offset of -8 is written as left 32.
        out = {{"form", FormName(b->BlockFormType)}, {"colorId", b->colorId}, {"x", b->Index.x}, {"y", b->Index.y},
               {"left", b->Index.x + b->LeftSideOffset}, {"right", b->Index.x + b->RightSideOffset}};
        // Left out when no block waits.
        if (const auto& next = spawner.NextBlock()) out["next"] = FormName(next->BlockFormType);
    }
};

PlayableLevel::PlayableLevel(Engine::PlayerLoop& loop, Engine::RoutineRunner& routines, Engine::IRenderer& renderer,
                             Engine::InputSystem& input, const IFrameDrawPolicy& drawPolicy)
    : impl_(std::make_unique<Impl>(loop, routines, renderer, input, drawPolicy)) {
    // The callback keeps a plain pointer to the Impl, whose heap address is fixed for this
    // object's life. The scene has to be loaded while this object is alive.
    Engine::SceneManager::Register(SceneName, [impl = impl_.get()](Engine::Scene&) { impl->Build(); });
}

// Defined here because unique_ptr can only delete Impl where its full definition is visible.
PlayableLevel::~PlayableLevel() = default;

// Valid from construction on, before any scene or level, since the constructor makes the score
// manager.
int PlayableLevel::Score() const { return impl_->scoreManager->CurrentValue; }
int PlayableLevel::BestScore() const { return impl_->scoreSave->MaxScore; }
int PlayableLevel::LevelsStarted() const { return impl_->levels; }
bool PlayableLevel::IsPlaying() const { return impl_->playing; }
// Null until the first level starts. The pointer is borrowed and an overflow replaces the field,
// so fetch it again each frame.
Field* PlayableLevel::CurrentField() const { return impl_->provider->Field.get(); }

}  // namespace Veltro::Granulo
