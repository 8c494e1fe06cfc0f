/*
 * Builds one falling-block level by hand on an App, without the game's menus, and plays it from a
 * pointer script made from a seed. The Impl constructor connects the parts and loads a scene whose
 * callback, Build, creates the canvas, score views, effects and input. From then on LateUpdate
 * drives the level: StartLevel makes a field, BeginPlay follows when the countdown task completes,
 * and a block without room leads to EndLevel and a new StartLevel. Most parts hold the
 * FieldProvider instead of a field, so swapping the field inside it is enough for them. Time,
 * screen and application state are global and are reset when the fixture goes.
 */
#include "bench/game/LevelFixture.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "framework/input/InputProvider.h"
#include "game/field/checkers/LevelSignals.h"
#include "game/field/effects/FieldEffects.h"
#include "game/field/effects/GradientBackground.h"
#include "game/field/input/GameInput.h"
#include "game/field/input/GameInputBlocker.h"
#include "game/field/input/GameScreen.h"
#include "game/field/model/CellPool.h"
#include "game/field/score/ScoreLabels.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/IColorsAmountProvider.h"
#include "game/field/spawners/ViewColoringAdapters.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/update/IGravitySpeedCoefProvider.h"
#include "game/field/update/PauseController.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/field/view/FieldView.h"
#include "game/field/view/NextBlockViewRenderer.h"
#include "game/field/view/SandColoringProvider.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/screen/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/tasks/Task.h"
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
constexpr int PoolCells = 16000;
// Share of the canvas width that the field's picture takes; its height follows from the field's
// proportions.
constexpr float FieldWidthFraction = 0.55f;
constexpr int ScreenWidth = Engine::RenderBackend::DefaultHeadlessWidth;
constexpr int ScreenHeight = Engine::RenderBackend::DefaultHeadlessHeight;
constexpr const char* SceneName = "BenchLevel";

// Takes red, green and blue from the high to the low byte and scales them to 0..1: 0xFFC46B gives
// 1.0, 0.77 and 0.42.
Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Ui::RectTransform& Place(const char* name, Engine::Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Ui::RectTransform& rt = Ui::CreateRect(name, &parent);
    // Both anchors are the same point, so the rect keeps the given size and doesn't stretch with
    // its parent.
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Ui::Text& Label(Ui::RectTransform& rt, std::string text, float size, Color color) {
    auto& label = rt.gameObject().AddComponent<Ui::Text>(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(Ui::TextAnchor::MiddleCenter);
    label.SetWrap(false);
    // Labels are left out of pointer hits, so they don't stand between the pointer and the field.
    label.SetRaycastTarget(false);
    return label;
}

// Holds a reference that can turn null, so a score view that outlives its label writes to nothing
// instead of to a destroyed object.
class TextSink final : public ITextSink {
public:
    explicit TextSink(Engine::ObjectRef<Ui::Text> text) : text_(std::move(text)) {}
    void SetText(std::string_view text) override {
        if (Ui::Text* t = text_.Get()) t->SetText(std::string(text));
    }

private:
    Engine::ObjectRef<Ui::Text> text_;
};

class BadgeSink final : public IBadgeSink {
public:
    explicit BadgeSink(Engine::ObjectRef<Engine::Transform> badge) : badge_(std::move(badge)) {}
    void SetVisible(bool visible) override {
        if (Engine::Transform* t = badge_.Get()) t->gameObject().SetActive(visible);
    }
    void SetScale(float scale) override {
        // Scales the badge in the plane of the canvas; depth stays at 1.
        if (Engine::Transform* t = badge_.Get()) t->SetLocalScale({scale, scale, 1.0f});
    }

private:
    Engine::ObjectRef<Engine::Transform> badge_;
};

// Passes the spawner's next block and its event straight through, so a subscriber is in fact
// subscribed to the spawner. The pointer returned isn't owned by the caller, and the spawner must
// outlive this object.
class NextSource final : public IPreviewBlockSource {
public:
    explicit NextSource(BlockSpawner& spawner) : spawner_(spawner) {}
    const Block* PreviewBlock() const override { return spawner_.NextBlock().get(); }
    Tools::Event<>& NewNextBlock() override { return spawner_.NewNextBlock; }

private:
    BlockSpawner& spawner_;
};

// Lets the field view ask about pauses through its own interface; it keeps a reference, so the
// controller must outlive it.
class Pause final : public IPauseState {
public:
    explicit Pause(const PauseController& pause) : pause_(pause) {}
    bool HasAnyLock() const override { return pause_.IsPaused(); }

private:
    const PauseController& pause_;
};

// Stays at 1 however many fields the fixture has started, so the spawner isn't told of a higher
// level after a restart.
struct FirstLevel final : ILevelNumberSource {
    int LevelNumber() const override { return 1; }
};

}  // namespace

// Writes one event per line as time, verb, x and y. The same arguments give the same text, as long
// as the standard library is the same: the numbers drawn by uniform_int_distribution differ
// between implementations.
std::string LevelFixture::MakeScript(int widthX, int screenWidth, std::uint32_t seed, double seconds) {
    const float column = ColumnSize({static_cast<float>(screenWidth), static_cast<float>(ScreenHeight)}, widthX);
    std::mt19937 rng(seed);
    // 30 columns either way on a field 80 wide, 120 on one 320 wide, which is the same share of
    // the field.
    const int reach = widthX * 3 / 8;
    std::uniform_int_distribution<int> columns(-reach, reach);
    std::string text;
    char line[96];
    const auto add = [&](double t, const char* what, float x, float y) {
        std::snprintf(line, sizeof line, "%.3f %s %.2f %.2f\n", t, what, static_cast<double>(x), static_cast<double>(y));
        text += line;
    };
    const float cx = static_cast<float>(screenWidth) * 0.5f;
    // The first gesture starts at 1.5 s. The limit is tested between gestures, so one that starts
    // just before it is still written to its end and the script doesn't stop with the pointer
    // down.
    for (double t = 1.5; t < seconds;) {
        const float dx = static_cast<float>(columns(rng)) * column;
        add(t, "down", cx, 600);
        // The drag follows screenWidth and the column size, while the heights and the places of
        // tap and swipe are fixed pixels.
        add(t + 0.05, "move", cx, 588);
        add(t + 0.10, "move", cx + dx * 0.5f, 588);
        add(t + 0.15, "move", cx + dx, 588);
        add(t + 0.30, "up", cx + dx, 588);
        t += 0.35;
        // About two gestures in five get a tap. This draw comes from the same generator as the
        // columns, so adding or removing a draw changes every later gesture.
        if (rng() % 5 < 2) {
            add(t, "down", 200, 700);
            add(t + 0.05, "up", 200, 700);
            t += 0.15;
        }
        // The swipe covers 200 pixels in 0.09 s with growing moves of 30, 70 and 100.
        add(t, "down", 250, 500);
        add(t + 0.03, "move", 250, 530);
        add(t + 0.06, "move", 250, 600);
        add(t + 0.09, "move", 250, 700);
        add(t + 0.12, "up", 250, 700);
        // A gesture takes 0.80 s in all, or 0.95 s with the tap.
        t += 0.45;
    }
    return text;
}

struct LevelFixture::Impl {
    // loop and routines are references into app, so app has to be declared, and thereby built,
    // ahead of them.
    explicit Impl(const Options& o)
        : options(o),
          app(std::make_unique<Engine::App>()),
          output(Engine::RenderBackend::CreateHeadlessRenderer(ScreenWidth, ScreenHeight)),
          loop(app->Loop()),
          routines(app->GetWorld().Routines()) {
        // Seeded before the scene is loaded, and so before the first block is spawned; members
        // with initialisers of their own are already built by now.
        Engine::Random::InitState(o.seed);
        Engine::Application::SetRandomSeed(o.seed);
        Engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        // Changes the settings object that the spawner already shares, and does so before
        // StartLevel makes the first field from it.
        fieldSettings->fieldParameters.widthX = o.widthX;
        fieldSettings->fieldParameters.heightY = o.heightY;
        sprites.AddProceduralSprites(64);
        auto updateSettings =
            std::make_shared<FieldUpdateSettings>(Engine::LoadSettings<FieldUpdateSettings>("Settings/Granulo"));
        // Gets the provider, not a field, and so serves each new field without being rebuilt; the
        // score manager does the same.
        updater = std::make_shared<FieldUpdater>(provider, updateSettings, routines, pause,
                                                 std::make_shared<FixedGravitySpeedCoefProvider>());
        scoreManager = std::make_shared<ScoreManager>(
            provider, std::make_shared<ScoreSettings>(Engine::LoadSettings<ScoreSettings>("Settings/Granulo")), updater,
            scoreSave);
        physics.AttachTo(loop);
        const auto inputSettings = Engine::LoadSettings<Orvane::Input::CustomInputSettings>("Settings/Input");
        inputProvider = std::make_shared<Orvane::Input::InputProvider>(inputSettings, input);
        // Declared ahead of Build, which hands the bus to GameInput, and of BeginPlay, which fires
        // the signal.
        bus->DeclareSignal<LevelStarted>();
        // Made here and not in the member list because it needs the loop and the options. It is
        // one script for the whole run and isn't started over when a field is replaced.
        script.emplace(input,
                       Engine::InputScript::Parse(MakeScript(o.widthX, ScreenWidth, o.seed, o.scriptSeconds)), &loop);
        paint = loop.Add(Engine::LoopPhase::LateUpdate, Engine::LoopOrder::Components, [this] { LateUpdate(); });
        draw = loop.Add(Engine::LoopPhase::Render, Engine::LoopOrder::Components, [this] { Draw(); });
        // The scene's load calls Build, which may happen after this constructor has returned; the
        // built flag keeps LateUpdate idle until then.
        Engine::SceneManager::Register(SceneName, [this](Engine::Scene&) { Build(); });
        Engine::SceneManager::LoadScene(SceneName);
    }

    ~Impl() {
        // Both are null if the scene was never built. The parts end the level while the field
        // still exists, and the field goes last.
        if (gameInput) gameInput->OnLevelEnding();
        if (fx) fx->OnLevelEnding();
        updater->OnLevelEnding();
        view.OnLevelEnded();
        fieldSubscriptions.clear();
        provider->Field.reset();
    }

    void Build() {
        Engine::GameObject& root = Ui::CreateObject("Canvas");
        canvas = &root.AddComponent<Ui::Canvas>();
        Engine::Transform& top = root.transform();
        // Lays the canvas out once, so that the size read next is its real one.
        canvas->Refresh();
        const Vector2 size = canvas->size();

        Ui::RectTransform& back = Ui::CreateRect("Background", &top);
        back.Stretch();
        auto& backImage = back.gameObject().AddComponent<Ui::Image>();
        backImage.SetRaycastTarget(false);
        back.gameObject().AddComponent<Ui::UiGradient>();
        const float width = size.x * FieldWidthFraction;
        // An 80 by 140 field gives a height of 1.75 times the width. A 320 by 560 field has the
        // same proportions and so the same picture size, with smaller cells.
        const float height = width * static_cast<float>(fieldSettings->fieldParameters.heightY) /
                             static_cast<float>(fieldSettings->fieldParameters.widthX);
        const Vector2 centre{0.0f, -130.0f};
        Ui::RectTransform& group = Place("FieldGroup", top, {0.5f, 0.5f}, centre, {width, height});
        // 26 more in each direction, so the rim reaches 13 units past the field on every side.
        auto& rim = Place("FieldRim", group, {0.5f, 0.5f}, {0, 0}, {width + 26, height + 26})
                        .gameObject()
                        .AddComponent<Ui::Image>(sprites.Find("rounded_rect"));
        rim.SetType(Ui::Image::Type::Sliced);
        rim.SetColor(Hex(0x5A3A2A));
        rim.SetRaycastTarget(false);
        Ui::RectTransform& picture = Place("Field", group, {0.5f, 0.5f}, {0, 0}, {width, height});
        auto& image = picture.gameObject().AddComponent<Ui::RawImage>();
        // Starts at 1 and runs back by 1, which turns the texture upside down; the preview image
        // below does the same.
        image.SetUvRect({0, 1, 1, -1});
        image.SetRaycastTarget(false);
        fieldImage = &image;

        const float topY = centre.y + height * 0.5f;
        // 145 is half the card's height of 290, so 70 units stay free between the top of the field
        // and the card.
        const float cardY = topY + 70.0f + 145.0f;
        Ui::RectTransform& scoreCard = Place("ScoreCard", top, {0.5f, 0.5f}, {-170, cardY}, {420, 290});
        auto& scoreText = Label(Place("Score", scoreCard, {0.5f, 0.5f}, {0, 5}, {420, 120}), "000", 112, Hex(0xFFC46B));
        auto& bestText = Label(Place("Best", scoreCard, {0, 0}, {140, 50}, {240, 50}), "BEST 0", 34, Hex(0xB49EC0));
        Ui::RectTransform& badge = Place("NewBest", scoreCard, {1, 0}, {-135, 50}, {210, 60});
        Label(Place("NewBestText", badge, {0.5f, 0.5f}, {0, 0}, {210, 60}), "NEW BEST", 30, Hex(0xFFF4E6));
        Ui::RectTransform& next = Place("Next", top, {0.5f, 0.5f}, {250, cardY}, {180, 180});
        auto& nextImage = next.gameObject().AddComponent<Ui::RawImage>();
        nextImage.SetUvRect({0, 1, 1, -1});
        nextImage.SetRaycastTarget(false);
        previewImage = &nextImage;
        Ui::RectTransform& go = Place("CountDown", top, {0.5f, 0.5f}, centre, {width, 200});
        Label(go, "GO!", 150, Hex(0xFFE3C2));

        scoreView = std::make_unique<ScoreView>(scoreManager, routines, std::make_shared<TextSink>(&scoreText));
        maxScoreView = std::make_unique<MaxScoreView>(scoreSave, std::make_shared<TextSink>(&bestText), "BEST {0}");
        newBest = std::make_unique<NewScoreImageLabel>(scoreManager, routines, std::make_shared<BadgeSink>(&badge));

        FieldEffectsParts parts;
        // Apart from the provider these are mostly plain pointers to members of this object and to
        // scene objects. fx is declared after the members it points to and is therefore destroyed
        // before them.
        parts.fieldProvider = provider;
        parts.fieldUpdater = updater.get();
        parts.sandSkin = &skins;
        parts.physics = &physics;
        parts.fieldPicture = &group;
        parts.background = &back;
        parts.backSkin = &backSkin;
        parts.countDownGraphic = &go;
        parts.bounce = BlockLandAnimationSettings::Default();
        fx = std::make_unique<FieldEffects>(std::move(parts), loop);

        gameInput = std::make_shared<GameInput>(
            inputProvider, provider, bus, Engine::LoadSettings<Orvane::Input::CustomInputSettings>("Settings/Input"),
            updater, pause, std::make_shared<CanvasGameScreen>(canvas), std::make_shared<UiInputBlockerTest>());
        gameInput->Initialize();
        // Set last, since LateUpdate uses the canvas, the effects and the input as soon as it sees
        // this flag.
        built = true;
    }

    // Serves the first field and every later one. The provider must hold no field that is still in
    // use, which is why EndLevel runs first on a restart.
    void StartLevel() {
        ++levels;
        playing = false;
        provider->Field = std::make_shared<Field>(fieldSettings->fieldParameters, *pool);
        Field& field = *provider->Field;
        // The layout must be up to date before the picture's rectangle is read for the view.
        canvas->Refresh();
        view.Setup(field, fx->TextureRect().PictureRect(), 0.0f);
        fieldImage->SetTexture(fieldRenderer.GetTexture());
        spawner.Prepare(field, coloring);
        scoreManager->Prepare();
        // Drops subscriptions to an earlier field, so an event isn't counted twice.
        fieldSubscriptions.clear();
        // Just sets a flag. The field is still at work when it raises this event, so destroying it
        // here would pull it from under its own caller; LateUpdate makes the swap later.
        fieldSubscriptions.push_back(field.RunOutOfSpaceForBlock.Subscribe([this](Block&) { restartPending = true; }));
        fieldSubscriptions.push_back(field.LineWasCompleted.Subscribe([this](int, int) { ++regions; }));
        fieldSubscriptions.push_back(field.BlockLanded.Subscribe([this](Block&) { ++landings; }));
        fx->OnLevelStarted();
        // Comes after the spawner is prepared and the events are connected, so nothing the first
        // block causes is missed.
        spawner.SpawnNext();
        // The preview and the score view are started once for the fixture's life; later fields
        // just have the preview drawn again. The best score and the badge are started anew for
        // each field.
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
        // Play stays off until this task completes; LateUpdate checks it every frame.
        countDown = fx->CountDown();
    }

    void BeginPlay() {
        playing = true;
        // The updater is prepared here and not in StartLevel, so the countdown passes before play
        // begins.
        updater->Prepare();
        bus->Fire<LevelStarted>();
        gameInput->IsEnabled = true;
        inputProvider->Enable();
    }

    void EndLevel() {
        // Input, effects, updater and view are told while the provider still has the field,
        // because they may reach it through the provider.
        gameInput->OnLevelEnding();
        gameInput->IsEnabled = false;
        fx->OnLevelEnding();
        updater->OnLevelEnding();
        view.OnLevelEnded();
        // Takes the old texture off the image until StartLevel sets the next one.
        fieldImage->SetTexture(nullptr);
        fieldSubscriptions.clear();
        provider->Field.reset();
    }

    void LateUpdate() {
        if (!built) return;
        // True on the first call after Build. StartLevel also sets countDown, so the check further
        // down has a task to ask.
        if (!provider->Field) StartLevel();
        if (restartPending) {
            // Cleared before the swap, so that a request raised while the new field starts isn't
            // lost. Ending and starting happen in one call, and later parts of the frame don't
            // meet an empty provider.
            restartPending = false;
            EndLevel();
            StartLevel();
        }
        if (!playing && countDown.IsCompleted()) BeginPlay();
        // Runs during the countdown too, so the input's constants are current by the time play
        // begins.
        gameInput->CalculateConstants();
        view.Update(Engine::Time::deltaTime());
    }

    void Draw() {
        // Frames nobody asked to see still refresh the canvas, so the layout stays current without
        // the cost of drawing.
        if (!drawNext) {
            if (Ui::Canvas* c = canvas.Get()) c->Refresh();
            return;
        }
        // One request draws one frame.
        drawNext = false;
        output->BeginFrame(Hex(0x07060D));
        ui.Draw();
    }

    Options options;
    std::unique_ptr<Engine::App> app;
    // The fonts, the UI renderer, the field renderer and the preview are built on this output, so
    // it is declared before them and destroyed after them.
    std::unique_ptr<Engine::IRenderer> output;
    Engine::PlayerLoop& loop;
    Engine::RoutineRunner& routines;
    Engine::InputSystem input;
    std::optional<Engine::ScriptedInputSource> script;
    Engine::FontLibrary fonts{*output};
    Engine::SpriteRegistry sprites;
    Ui::UiRenderer ui{*output, fonts, sprites};

    // Shared, so that the sizes written in the constructor reach the holders of this pointer.
    std::shared_ptr<FieldSettings> fieldSettings =
        std::make_shared<FieldSettings>(Engine::LoadSettings<FieldSettings>("Settings/Granulo"));
    // One pool serves all the fields of the fixture and the spawner.
    std::shared_ptr<CellPool> pool = std::make_shared<CellPool>(PoolCells);
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    DefaultSandColoringProvider skins{"Settings/Granulo"};
    FieldViewRenderer fieldRenderer{*output, skins, LoadCellAnimationSettings("Settings/Granulo")};
    std::shared_ptr<PauseController> pause = std::make_shared<PauseController>();
    Pause pauseState{*pause};
    FieldView view{fieldRenderer, pauseState};
    std::shared_ptr<SandSkinBlockColoring> coloring = std::make_shared<SandSkinBlockColoring>(skins);
    GameBlockSpawner spawner{fieldSettings, pool, std::make_shared<FieldRendererBlockCellPainter>(fieldRenderer),
                             std::make_shared<FirstLevel>(), std::make_shared<FixedColorsAmountProvider>(ColorsAmount)};
    NextSource nextSource{spawner};
    NextBlockViewRenderer preview{*output, *fieldSettings, skins, nextSource};
    std::shared_ptr<FieldUpdater> updater;
    std::shared_ptr<Orvane::Input::InputProvider> inputProvider;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<GameInput> gameInput;
    std::shared_ptr<ScoreSave> scoreSave = std::make_shared<ScoreSave>();
    std::shared_ptr<ScoreManager> scoreManager;
    std::unique_ptr<ScoreView> scoreView;
    std::unique_ptr<MaxScoreView> maxScoreView;
    std::unique_ptr<NewScoreImageLabel> newBest;
    Engine::PhysicsWorld physics;
    FixedBackSkinColors backSkin{{Hex(0x2A1B3D), Hex(0x07060D)}};
    std::unique_ptr<FieldEffects> fx;
    Engine::Task<void> countDown;

    // Scene objects belong to the engine's world, so they are held here by references that can
    // turn null.
    Engine::ObjectRef<Ui::Canvas> canvas;
    Engine::ObjectRef<Ui::RawImage> fieldImage;
    Engine::ObjectRef<Ui::RawImage> previewImage;

    int levels = 0;
    int regions = 0;
    int landings = 0;
    bool built = false;
    bool started = false;
    bool playing = false;
    // Set by the field's event and consumed by the next LateUpdate.
    bool restartPending = false;
    bool drawNext = false;
    std::vector<Engine::EventSubscription> fieldSubscriptions;
    // Declared last and so destroyed first, before the members that LateUpdate and Draw use.
    Engine::PlayerLoop::Handle paint, draw;
};

LevelFixture::LevelFixture(Options options) : impl_(std::make_unique<Impl>(options)) {}
LevelFixture::~LevelFixture() {
    // The parts are taken down first, while the global state they were set up with is still in
    // place.
    impl_.reset();
    Engine::Application::Reset();
    Engine::Time::Reset();
    Engine::Screen::Reset();
}

void LevelFixture::RunFrames(std::int64_t frames) { impl_->app->RunFrames(frames); }
// Takes effect at the next Render phase, so a frame has to be run afterwards.
void LevelFixture::DrawNextFrame() { impl_->drawNext = true; }
Engine::App& LevelFixture::App() { return *impl_->app; }
// Null until the scene is built and LateUpdate has started the first level. A restart replaces the
// field, so the pointer shouldn't be kept across frames.
Field* LevelFixture::CurrentField() const { return impl_->provider->Field.get(); }
FieldViewRenderer& LevelFixture::Renderer() { return impl_->fieldRenderer; }
int LevelFixture::Score() const { return impl_->scoreManager->CurrentValue; }
int LevelFixture::LevelsStarted() const { return impl_->levels; }
// False during the countdown, including the one after each restart.
bool LevelFixture::Playing() const { return impl_->playing; }
// Counts completion events over all fields; like the landings, it isn't set back on a restart.
int LevelFixture::RegionsCleared() const { return impl_->regions; }
int LevelFixture::BlocksLanded() const { return impl_->landings; }

}  // namespace Veltro::Granulo
