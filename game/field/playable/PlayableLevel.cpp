#include "game/field/playable/PlayableLevel.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/input/InputProvider.h"
#include "game/field/checkers/LevelSignals.h"
#include "game/field/input/GameInput.h"
#include "game/field/model/CellPool.h"
#include "game/field/playable/FieldDump.h"
#include "game/field/playable/PlayableAdapters.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/view/CellAnimationSettings.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StateDump.h"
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
constexpr int PoolCells = 16000;
// Of the canvas width: one field column is exactly one column of the finger's drag.
constexpr float FieldWidthFraction = 0.55f;

Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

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

FieldSettings PlainFieldSettings() {
    FieldSettings s;
    s.fieldParameters.widthX = 80;
    s.fieldParameters.heightY = 140;
    return s;
}

}  // namespace

struct PlayableLevel::Impl {
    Engine::PlayerLoop& loop;
    Engine::IRenderer& renderer;
    Engine::FontLibrary fonts{renderer};
    Engine::SpriteRegistry sprites;
    Ui::UiRenderer ui{renderer, fonts, sprites};

    std::shared_ptr<FieldSettings> fieldSettings = std::make_shared<FieldSettings>(PlainFieldSettings());
    std::shared_ptr<CellPool> pool = std::make_shared<CellPool>(PoolCells);
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    DefaultSandColoringProvider skins{"Settings/Granulo"};
    FieldViewRenderer fieldRenderer{renderer, skins, LoadCellAnimationSettings("Settings/Granulo")};
    std::shared_ptr<PauseController> pause = std::make_shared<PauseController>();
    PauseLocks pauseLocks{*pause};
    FieldView view{fieldRenderer, pauseLocks};
    std::shared_ptr<ColoringSetBlockColoring> coloring =
        std::make_shared<ColoringSetBlockColoring>(skins.CurrentColoringSet());
    GameBlockSpawner spawner{fieldSettings, pool, std::make_shared<FieldPainterBlockCellPainter>(fieldRenderer),
                             std::make_shared<FixedLevelNumber>(),
                             std::make_shared<FixedColorsAmountProvider>(ColorsAmount)};
    NextBlockSource nextSource{spawner};
    NextBlockViewRenderer preview{renderer, *fieldSettings, skins, nextSource};
    std::shared_ptr<FieldUpdater> updater;
    std::shared_ptr<Orvane::Input::InputProvider> inputProvider;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<GameInput> gameInput;

    Engine::ObjectRef<Ui::Canvas> canvas;
    Engine::ObjectRef<Ui::RawImage> fieldImage;
    Engine::ObjectRef<Ui::RawImage> previewImage;
    Engine::ObjectRef<Ui::Text> scoreLabel;
    Engine::ObjectRef<Ui::Text> bestLabel;

    int score = 0;
    int best = 0;
    int levels = 0;
    bool started = false;
    bool restartPending = false;
    std::vector<Engine::EventSubscription> fieldSubscriptions;
    Engine::EventSubscription dumpField, dumpScore, dumpBlock;
    Engine::PlayerLoop::Handle paint, draw;

    Impl(Engine::PlayerLoop& l, Engine::RoutineRunner& routines, Engine::IRenderer& r, Engine::InputSystem& input)
        : loop(l), renderer(r) {
        sprites.AddProceduralSprites(64);
        auto updateSettings = std::make_shared<FieldUpdateSettings>(
            Engine::LoadSettings<FieldUpdateSettings>("Settings/Granulo"));
        updater = std::make_shared<FieldUpdater>(provider, updateSettings, routines, pause,
                                                 std::make_shared<FixedGravitySpeedCoefProvider>());
        const auto inputSettings = Engine::LoadSettings<Orvane::Input::CustomInputSettings>("Settings/Input");
        inputProvider = std::make_shared<Orvane::Input::InputProvider>(inputSettings, input);
        bus->DeclareSignal<LevelStarted>();
        paint = loop.Add(Engine::LoopPhase::LateUpdate, Engine::LoopOrder::Components, [this] { LateUpdate(); });
        draw = loop.Add(Engine::LoopPhase::Render, Engine::LoopOrder::Components, [this] { Draw(); });
        dumpField = Engine::StateDump::Register("field", [this](nlohmann::ordered_json& out) { DumpField(out); });
        dumpScore = Engine::StateDump::Register("score", [this](nlohmann::ordered_json& out) {
            out = {{"value", score}, {"best", best}, {"levelsStarted", levels}};
        });
        dumpBlock = Engine::StateDump::Register("block", [this](nlohmann::ordered_json& out) { DumpBlock(out); });
    }

    ~Impl() {
        if (gameInput) gameInput->OnLevelEnding();
        updater->OnLevelEnding();
        view.OnLevelEnded();
        fieldSubscriptions.clear();
        provider->Field.reset();
    }

    void Build() {
        Engine::GameObject& root = Ui::CreateObject("Canvas");
        canvas = &root.AddComponent<Ui::Canvas>();
        Engine::Transform& top = root.transform();
        canvas->Refresh();
        const Vector2 size = canvas->size();

        Ui::RectTransform& back = Ui::CreateRect("Background", &top);
        back.Stretch();
        back.gameObject().AddComponent<Ui::Image>().SetColor(Hex(0x0C0E1A));
        auto& glow = back.gameObject().AddComponent<Ui::UiGradient>();
        glow.SetColor1(Hex(0x0D1020));
        glow.SetColor2(Hex(0x242A52));
        glow.SetAngle(90);

        const float width = size.x * FieldWidthFraction;
        const float height = width * static_cast<float>(fieldSettings->fieldParameters.heightY) /
                             static_cast<float>(fieldSettings->fieldParameters.widthX);
        const Vector2 centre{0.0f, 20.0f};
        auto frame = [&](const char* name, float grow, Color c, const char* sprite) -> Ui::Image& {
            Ui::RectTransform& rt = Place(name, top, {0.5f, 0.5f}, centre, {width + grow, height + grow});
            auto& image = rt.gameObject().AddComponent<Ui::Image>(sprites.Find(sprite));
            image.SetType(Ui::Image::Type::Sliced);
            image.SetColor(c);
            image.SetRaycastTarget(false);
            return image;
        };
        frame("FieldShadow", 90, {0, 0, 0, 0.7f}, "shadow").SetPixelsPerUnitMultiplier(1.4f);
        frame("FieldFrame", 28, Hex(0x3A4070), "rounded_rect").SetPixelsPerUnitMultiplier(0.6f);
        frame("FieldBack", 10, Hex(0x07080F), "rounded_rect").SetPixelsPerUnitMultiplier(0.5f);
        Ui::RectTransform& picture = Place("Field", top, {0.5f, 0.5f}, centre, {width, height});
        auto& image = picture.gameObject().AddComponent<Ui::RawImage>();
        image.SetUvRect({0, 1, 1, -1});  // the buffer's rows count from the bottom
        image.SetRaycastTarget(false);
        fieldImage = &image;

        // Score at the top left, the next block at the top right, level with the field's top.
        const float topY = centre.y + height * 0.5f;
        const float sideX = (size.x - width) * 0.25f + width * 0.5f;
        Ui::RectTransform& title = Place("Title", top, {0.5f, 1}, {0, -150}, {size.x, 140});
        Label(title, "GRANULO", 96, Hex(0xE9E6FF), true);
        Ui::RectTransform& hint = Place("Hint", top, {0.5f, 1}, {0, -245}, {size.x, 70});
        Label(hint, "drag to move   \xC2\xB7   tap to rotate   \xC2\xB7   swipe down to drop", 40, Hex(0x7C82B8), false);

        Ui::RectTransform& scoreCard = Place("ScoreCard", top, {0.5f, 0.5f}, {-sideX, topY - 130}, {250, 260});
        auto& scoreBack = scoreCard.gameObject().AddComponent<Ui::Image>(sprites.Find("rounded_rect"));
        scoreBack.SetType(Ui::Image::Type::Sliced);
        scoreBack.SetColor(Hex(0x1C2040));
        Label(Place("ScoreTitle", scoreCard, {0.5f, 1}, {0, -50}, {240, 60}), "SCORE", 40, Hex(0x8D93C8), true);
        scoreLabel = &Label(Place("Score", scoreCard, {0.5f, 0.5f}, {0, -5}, {240, 100}), "0", 76, Hex(0xFFD166), true);
        bestLabel = &Label(Place("Best", scoreCard, {0.5f, 0}, {0, 45}, {240, 50}), "BEST 0", 32, Hex(0x8D93C8), false);

        Ui::RectTransform& nextCard = Place("NextCard", top, {0.5f, 0.5f}, {sideX, topY - 130}, {250, 260});
        auto& nextBack = nextCard.gameObject().AddComponent<Ui::Image>(sprites.Find("rounded_rect"));
        nextBack.SetType(Ui::Image::Type::Sliced);
        nextBack.SetColor(Hex(0x1C2040));
        Label(Place("NextTitle", nextCard, {0.5f, 1}, {0, -50}, {240, 60}), "NEXT", 40, Hex(0x8D93C8), true);
        Ui::RectTransform& next = Place("Next", nextCard, {0.5f, 0.5f}, {0, -25}, {190, 190});
        auto& nextImage = next.gameObject().AddComponent<Ui::RawImage>();
        nextImage.SetUvRect({0, 1, 1, -1});
        nextImage.SetRaycastTarget(false);
        previewImage = &nextImage;

        gameInput = std::make_shared<GameInput>(inputProvider, provider, bus, Orvane::Input::CustomInputSettings{
                                                    Engine::LoadSettings<Orvane::Input::CustomInputSettings>("Settings/Input")},
                                                updater, pause, std::make_shared<CanvasGameScreen>(canvas),
                                                std::make_shared<UiInputBlockerTest>());
        gameInput->Initialize();
        StartLevel();
    }

    void StartLevel() {
        ++levels;
        score = 0;
        provider->Field = std::make_shared<Field>(fieldSettings->fieldParameters, *pool);
        Field& field = *provider->Field;
        const Ui::RectTransform& picture = fieldImage->rectTransform();
        const Engine::Rect world = picture.WorldRect();
        view.Setup(field, FieldPictureRect{{world.width, world.height}, world.center(), 1.0f}, 0.0f);
        // The texture is owned by the field renderer; the image only shows it.
        fieldImage->SetTexture(const_cast<Engine::Texture*>(fieldRenderer.GetTexture()));
        spawner.Prepare(field, coloring);
        fieldSubscriptions.clear();
        fieldSubscriptions.push_back(field.LineWasCompleted.Subscribe([this](int cells, int) { AddScore(cells); }));
        fieldSubscriptions.push_back(field.RunOutOfSpaceForBlock.Subscribe([this](Block&) { restartPending = true; }));
        spawner.SpawnNext();
        if (!started) {
            preview.Start();
            previewImage->SetTexture(const_cast<Engine::Texture*>(preview.GetTexture()));
            started = true;
        } else {
            preview.Rerender();
        }
        view.SetNeedUpdate();
        updater->Prepare();
        bus->Fire<LevelStarted>();
        gameInput->IsEnabled = true;
        inputProvider->Enable();
        ShowScore();
    }

    void EndLevel() {
        gameInput->OnLevelEnding();
        updater->OnLevelEnding();
        view.OnLevelEnded();
        fieldImage->SetTexture(nullptr);
        fieldSubscriptions.clear();
        provider->Field.reset();
    }

    void AddScore(int cells) {
        score += cells;
        if (score > best) best = score;
        ShowScore();
    }

    void ShowScore() {
        if (Ui::Text* t = scoreLabel.Get()) t->SetText(std::to_string(score));
        if (Ui::Text* t = bestLabel.Get()) t->SetText("BEST " + std::to_string(best));
    }

    void LateUpdate() {
        if (!provider->Field) return;
        if (restartPending) {
            restartPending = false;
            Engine::Log::Message("Field overflowed at score " + std::to_string(score) + "; a fresh field starts");
            EndLevel();
            StartLevel();
        }
        gameInput->CalculateConstants();  // the window may have been resized
        view.Update(Engine::Time::deltaTime());
    }

    void Draw() {
        renderer.BeginFrame(Hex(0x0C0E1A));
        ui.Draw();
    }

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
        out = {{"form", FormName(b->BlockFormType)}, {"colorId", b->colorId}, {"x", b->Index.x}, {"y", b->Index.y},
               {"left", b->Index.x + b->LeftSideOffset}, {"right", b->Index.x + b->RightSideOffset}};
        if (const auto& next = spawner.NextBlock()) out["next"] = FormName(next->BlockFormType);
    }
};

PlayableLevel::PlayableLevel(Engine::PlayerLoop& loop, Engine::RoutineRunner& routines, Engine::IRenderer& renderer,
                             Engine::InputSystem& input)
    : impl_(std::make_unique<Impl>(loop, routines, renderer, input)) {
    Engine::SceneManager::Register(SceneName, [impl = impl_.get()](Engine::Scene&) { impl->Build(); });
}

PlayableLevel::~PlayableLevel() = default;

int PlayableLevel::Score() const { return impl_->score; }
int PlayableLevel::LevelsStarted() const { return impl_->levels; }

}  // namespace Veltro::Granulo
