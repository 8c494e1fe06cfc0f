#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/ui/UiRoot.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/score/ScoreSave.h"
#include "game/field/score/ScoreSettings.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/update/PauseController.h"
#include "game/modes/goals/GoalController.h"
#include "game/modes/goals/GoalStyle.h"
#include "game/modes/prepare/GoalExplanationWindow.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/RenderBackend.h"
#include "tests/support/screenshot/ReferenceImage.h"
#include "platform/render/Text.h"
#include "platform/screen/Screen.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/ui/WindowCanvas.h"

namespace Veltro::Granulo {
namespace {

constexpr int Width = 621, Height = 1344;

struct Ads final : IInterstitialAds {
    Engine::Task<void> TryShowInterstitial() override {
        ++shown;
        ad = {};
        return ad.Task();
    }
    Engine::TaskCompletionSource<void> ad;
    int shown = 0;
};

class Levels final : public IAlphaLevelProvider {
public:
    Levels() {
        auto config = std::make_shared<LevelBased::LevelConfig<AlphaLevelData>>();
        auto goal = std::make_unique<LinesGoalData>();
        goal->linesAmount = 12;
        goal->goalColorType = GoalColorType::Blue3;
        config->levelData.modeData.goalData = GoalDataValue(std::move(goal));
        level = std::make_shared<LevelBased::Level<AlphaLevelData>>(1, config);
    }
    int CurrentLevelNumber() const override { return 1; }
    const std::shared_ptr<LevelBased::ILevel<AlphaLevelData>>& CurrentLevel() const override { return level; }
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> GetLevelByNumber(int) override { return level; }
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> level;
};

class Skin final : public ISandColoringProvider {
public:
    Skin() {
        const Engine::Color colors[] = {{1, 1, 1, 1}, {1, 0.3f, 0.3f, 1}, {0.4f, 0.9f, 0.4f, 1}, {0.35f, 0.7f, 1, 1}};
        const char* names[] = {"Wall", "Red", "Green", "Blue"};
        for (int i = 0; i < 4; ++i) {
            CellColorsSet s;
            s.colorName = names[i];
            s.uiColor = colors[i];
            set.sets.push_back(s);
        }
    }
    const CellColoringSet& CurrentColoringSet() const override { return set; }
    CellColoringSet set;
};

// A game scene with a Local UI root and a goal-mode container that opens the window.
class GoalExplanationWindowTest : public ::testing::Test {
protected:
    GoalExplanationWindowTest() {
        Engine::Screen::Reset();
        Engine::Screen::SetSize(Width, Height);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        sprites.AddProceduralSprites(128);

        ::Granulo::Testing::BuildWindowCanvas();

        // The leave-for-home action belongs to the level flow; here the test closes the window.
        Engine::Templates::Register(GoalExplanationWindowPath, [this](Engine::Transform* parent) -> Engine::GameObject& {
            return BuildGoalExplanationWindow(parent, &sprites, false);
        });

        provider->Field = std::make_shared<Field>(FieldParameters{}, pool);
        updater = std::make_shared<FieldUpdater>(provider, std::make_shared<FieldUpdateSettings>(), routines,
                                                 std::make_shared<PauseController>(),
                                                 std::make_shared<FixedGravitySpeedCoefProvider>());
        container.Bind<FieldProvider>().FromInstance(provider);
        container.Bind<ScoreManager>().FromInstance(std::make_shared<ScoreManager>(
            provider, std::make_shared<ScoreSettings>(), updater, std::make_shared<ScoreSave>()));
        goals = std::make_shared<GoalController>(std::make_shared<GoalFactory>(container), std::make_shared<Levels>(),
                                                 std::make_shared<AlphaLevelBasedSettings>(),
                                                 std::make_shared<RemoteGoalFactorProvider>());
        goals->Prepare();
        container.Bind<GoalController>().FromInstance(goals);
        container.Bind<GoalStyleProvider>().FromInstance(std::make_shared<GoalStyleProvider>(std::make_shared<Skin>()));
        container.Bind<IInterstitialAds>().FromInstance(std::static_pointer_cast<IInterstitialAds>(ads));
        auto settings = std::make_shared<Orvane::Ui::WindowSettings>(
            std::vector{Orvane::Ui::WindowTemplate::Of<GoalExplanationWindow>(GoalExplanationWindowPath)});
        settings->Initialize();
        container.Bind<Orvane::Ui::WindowSettings>().FromInstance(settings);
        container.Bind<Orvane::Ui::WindowCreator>().To<Orvane::Ui::WindowCreator>().AsSingle();
        creator = container.Resolve<Orvane::Ui::WindowCreator>();
    }
    ~GoalExplanationWindowTest() override {
        creator.reset();
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
        provider->Field.reset();
    }

    GoalExplanationWindow& Current() const {
        return *dynamic_cast<GoalExplanationWindow*>(creator->CurrentWindows().at(0));
    }
    void Advance(double seconds) {
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-6) app->Step();
    }
    static void Click(Engine::Ui::Button* button) {
        Engine::Ui::PointerEventData data;
        button->OnPointerClick(data);
    }

    std::unique_ptr<Engine::App> app;
    Engine::SpriteRegistry sprites;
    CellPool pool{4096};
    Engine::PlayerLoop loop;
    Engine::RoutineRunner routines{loop};
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<FieldUpdater> updater;
    std::shared_ptr<GoalController> goals;
    std::shared_ptr<Ads> ads = std::make_shared<Ads>();
    Engine::Di::Container container{"Alpha"};
    std::shared_ptr<Orvane::Ui::WindowCreator> creator;
};

TEST_F(GoalExplanationWindowTest, PlayGoesOnOnlyAfterTheInterstitialHasEnded) {
    Engine::Task<bool> choice = ShowGoalExplanation(*creator);
    Advance(0.6);
    GoalExplanationWindow& window = Current();
    Click(window.playButton.Get());
    Click(window.playButton.Get());  // a second press shows no second ad
    EXPECT_EQ(ads->shown, 1);
    Advance(0.6);
    EXPECT_FALSE(choice.IsCompleted());
    EXPECT_TRUE(creator->IsAnyWindowsOpened());

    ads->ad.TrySetResult();
    Advance(0.6);
    ASSERT_TRUE(choice.IsCompleted());
    EXPECT_TRUE(choice.Result());
    EXPECT_FALSE(creator->IsAnyWindowsOpened());
}

TEST_F(GoalExplanationWindowTest, HomeEndsTheStartWithoutAnAd) {
    Engine::Task<bool> choice = ShowGoalExplanation(*creator);
    Advance(0.6);
    GoalExplanationWindow& window = Current();
    Click(window.homeButton.Get());
    EXPECT_TRUE(window.WasHomePressed());
    EXPECT_FALSE(choice.IsCompleted());
    window.Close();  // the leave-for-home action
    Advance(0.6);
    ASSERT_TRUE(choice.IsCompleted());
    EXPECT_FALSE(choice.Result());
    EXPECT_EQ(ads->shown, 0);
}

TEST_F(GoalExplanationWindowTest, LooksLikeItsReference) {
    ShowGoalExplanation(*creator).Forget();
    Advance(0.6);
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::Ui::UiRenderer ui{*renderer, fonts, sprites};
    renderer->BeginFrame(Engine::Color::black());
    ui.Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        renderer->ReadPixels(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/game/modes/prepare/reference/goal_explanation_window.png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002).MaxMeanLargestChannel(0.5));
}

}  // namespace
}  // namespace Veltro::Granulo
