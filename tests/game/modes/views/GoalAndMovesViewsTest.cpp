/*
 * Tests the labels and bars that show a level's goal and its moves. The fixture puts real goal and
 * moves controllers over a field, binds them in a container and injects that container into view
 * components on scene objects. A test prepares the level, creates a view, assigns its widgets and
 * then steps one frame, after which the first text is expected. From there it raises line events
 * or changes the moves and reads back text, colour and progress.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/score/ScoreSave.h"
#include "game/field/score/ScoreSettings.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/update/PauseController.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/modes/goals/GoalController.h"
#include "game/modes/goals/GoalStyle.h"
#include "game/modes/moves/MovesController.h"
#include "game/modes/views/GoalViews.h"
#include "game/modes/views/MovesViews.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/signals/SignalBus.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tools/ui/ProgressBar.h"

namespace Veltro::Granulo {
namespace {

// Answers every level number with the one level that Set built. The level is null until Set has
// run, so PrepareLevel calls Set before either controller prepares.
class Levels final : public IAlphaLevelProvider {
public:
    int CurrentLevelNumber() const override { return 1; }
    const std::shared_ptr<LevelBased::ILevel<AlphaLevelData>>& CurrentLevel() const override { return level; }
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> GetLevelByNumber(int) override { return level; }
    // Builds a new level object each time. CurrentLevel returns a reference to the member, so a
    // caller that asks again gets the replacement.
    void Set(GoalDataValue goal, int moves = 10) {
        auto config = std::make_shared<LevelBased::LevelConfig<AlphaLevelData>>();
        config->levelData.modeData.goalData = std::move(goal);
        config->levelData.modeData.movesAmount = moves;
        level = std::make_shared<LevelBased::Level<AlphaLevelData>>(1, config);
    }
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> level;
};

// A skin of three named colour sets. Only indices 0 and 2 get a UI colour, and the green at index
// 2 is what the view of a Green2 goal has to show.
class Skin final : public ISandColoringProvider {
public:
    Skin() {
        for (const char* name : {"Wall", "Red", "Green"}) {
            CellColorsSet s;
            s.colorName = name;
            set.sets.push_back(s);
        }
        set.sets[0].uiColor = Engine::Color(1, 1, 1, 1);
        set.sets[2].uiColor = Engine::Color(0, 1, 0, 1);
    }
    const CellColoringSet& CurrentColoringSet() const override { return set; }
    CellColoringSet set;
};

GoalDataValue Lines(int amount, GoalColorType color) {
    auto data = std::make_unique<LinesGoalData>();
    data->linesAmount = amount;
    data->goalColorType = color;
    return GoalDataValue(std::move(data));
}

// A goal-mode level of a small field with its goal and moves, and views in a scene.
class ViewsTest : public ::testing::Test {
protected:
    // Wires the field, updater and controllers by hand and binds the ones the views and goals
    // resolve. Every binding is in place before a test calls PrepareLevel or View, both of which
    // depend on the container or on what is bound in it.
    ViewsTest() {
        Engine::SceneManager::CreateScene("Game");
        provider->Field = std::make_shared<Field>(FieldParameters{}, pool);
        updater = std::make_shared<FieldUpdater>(provider, std::make_shared<FieldUpdateSettings>(), routines,
                                                 std::make_shared<PauseController>(),
                                                 std::make_shared<FixedGravitySpeedCoefProvider>());
        container.Bind<FieldProvider>().FromInstance(provider);
        container.Bind<ScoreManager>().FromInstance(std::make_shared<ScoreManager>(
            provider, std::make_shared<ScoreSettings>(), updater, std::make_shared<ScoreSave>()));
        goals = std::make_shared<GoalController>(std::make_shared<GoalFactory>(container), levels, settings,
                                                 std::make_shared<RemoteGoalFactorProvider>());
        moves = std::make_shared<MovesController>(levels, settings, provider, updater,
                                                  std::make_shared<Engine::SignalBus>());
        container.Bind<GoalController>().FromInstance(goals);
        container.Bind<MovesController>().FromInstance(moves);
        container.Bind<GoalStyleProvider>().FromInstance(style);
        // This config is static and outlives a fixture, so it is cleared here to keep a factor set
        // elsewhere from changing the goal amounts.
        GoalFactorConfig::Config.reset();
        // One region spans levels 1 to 100, so level 1, the number that Levels reports, falls
        // inside it.
        RegionSettingsRange region;
        region.startLevel = 1;
        region.endLevel = 100;
        settings->gravitySpeedCoefRanges = {region};
    }
    // The app goes first, while the controllers, container and field that the views were given
    // still exist. Tweens, application and time are static state, so they are reset by hand or
    // they would carry over into the next test. The field is released while the pool it was built
    // on is still alive.
    ~ViewsTest() override {
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        provider->Field.reset();
    }

    // The order matters: the controllers read their goal and moves from the level, so it has to be
    // set before they prepare. A second call moves the same controllers on to a new level.
    void PrepareLevel(int lines, GoalColorType color = GoalColorType::None, int movesAmount = 10) {
        levels->Set(Lines(lines, color), movesAmount);
        goals->Prepare();
        moves->Prepare();
    }
    // Raises the field's own event instead of simulating sand. The first argument is the same for
    // every line; the tests vary only the colour id.
    void Clear(int colorId) { provider->Field->LineWasCompleted.Raise(30, colorId); }
    template <class T>
    T& View(Engine::Ui::Text*& text) {
        Engine::GameObject& go = Engine::Ui::CreateObject("View");
        text = &go.AddComponent<Engine::Ui::Text>();
        T& view = go.AddComponent<T>();
        container.Inject(view);
        return view;
    }
    void Frame() { app->Step(); }

    // Members are initialised in the order of declaration, so the app exists before everything
    // below it and before the constructor creates the scene.
    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    CellPool pool{4096};
    Engine::PlayerLoop loop;
    Engine::RoutineRunner routines{loop};
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<FieldUpdater> updater;
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<AlphaLevelBasedSettings> settings = std::make_shared<AlphaLevelBasedSettings>();
    std::shared_ptr<GoalStyleProvider> style = std::make_shared<GoalStyleProvider>(std::make_shared<Skin>());
    std::shared_ptr<GoalController> goals;
    std::shared_ptr<MovesController> moves;
    Engine::Di::Container container{"Alpha"};
};

TEST_F(ViewsTest, GoalViewShowsTheHighlightedRemainderAndFollowsEachLevelsGoal) {
    PrepareLevel(3);
    Engine::Ui::Text* text = nullptr;
    auto& view = View<GoalView>(text);
    view.highlightedColor = Engine::Color(1, 0, 0, 1);
    view.goalLabel = text;
    Frame();
    EXPECT_EQ(text->text(), "<color=#FF0000FF>3</color>lines");
    // No frame is stepped before the check, so the label has to change within the event itself.
    Clear(1);
    EXPECT_EQ(text->text(), "<color=#FF0000FF>2</color>lines");
    // Two lines remain and four more are cleared, which would give -2 without the lower limit.
    for (int i = 0; i < 4; ++i) Clear(1);
    EXPECT_EQ(text->text(), "<color=#FF0000FF>0</color>lines");  // never below 0

    PrepareLevel(5);  // the next level's goal once the view is prepared for it
    // The controllers are already prepared for the new level at this point; the view comes after
    // them so that it picks up the new goal rather than the finished one.
    view.Prepare();
    EXPECT_EQ(text->text(), "<color=#FF0000FF>5</color>lines");
    Clear(1);
    EXPECT_EQ(text->text(), "<color=#FF0000FF>4</color>lines");
}

TEST_F(ViewsTest, GoalView2ColoursTheTextBarAndFillByTheGoalColour) {
    PrepareLevel(4, GoalColorType::Green2);
    Engine::Ui::Text* text = nullptr;
    auto& view = View<GoalView2>(text);
    // The widgets and sizes are assigned before the first frame, because the text checked after it
    // already contains them.
    view.goalText = text;
    view.goalsAmountSize = 150;
    view.goalsTypeSize = 90;
    auto& bar = view.gameObject().AddComponent<Tools::Ui::InstantProgressBar>();
    auto& fill = Engine::Ui::CreateObject("Fill").AddComponent<Engine::Ui::Image>();
    view.progressBar = &bar;
    view.fillImage = &fill;
    Frame();
    EXPECT_EQ(text->text(), "<size=150%>4 <size=90%>Green lines");
    EXPECT_EQ(text->color(), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(fill.color(), Engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(bar.CurrentProgress(), 0.0f);

    Clear(1);  // another colour: nothing changes
    Clear(2);
    Frame();
    EXPECT_EQ(text->text(), "<size=150%>3 <size=90%>Green lines");
    // One of four lines is done: 1 / 4 = 0.25. The red line before it must not count, or the bar
    // would stand at 0.5.
    EXPECT_FLOAT_EQ(bar.CurrentProgress(), 0.25f);

    // Nothing is asserted after this. The test passes if the last event runs through without
    // reaching the view.
    Engine::Destroy(view.gameObject());
    Frame();
    Clear(2);  // a destroyed view no longer listens
}

TEST_F(ViewsTest, OnlyXToFinishShowsTheShareLeftOnceAtStart) {
    PrepareLevel(3);
    // Cleared before the view exists, so the view already finds one of three lines done when it
    // starts.
    Clear(1);
    Engine::Ui::Text* text = nullptr;
    auto& view = View<OnlyXToFinishView>(text);
    view.label = text;
    auto& bar = view.gameObject().AddComponent<Tools::Ui::InstantProgressBar>();
    view.progressBar = &bar;
    Frame();
    EXPECT_EQ(text->text(), "Only 67% to finish");  // 100 - floor(33.3)
    EXPECT_NEAR(bar.CurrentProgress(), 1.0f / 3.0f, 1e-5f);
    // Two of three lines would read 100 - floor(66.7) = 34%, so an unchanged 67% proves that the
    // view does not follow later lines.
    Clear(1);
    EXPECT_EQ(text->text(), "Only 67% to finish");
}

TEST_F(ViewsTest, MovesViewFollowsTheMovesAndTheOutOfMovesLabelShowsAtZero) {
    PrepareLevel(3, GoalColorType::None, 7);
    Engine::Ui::Text* movesText = nullptr;
    auto& movesView = View<MovesView>(movesText);
    movesView.movesLabel = movesText;
    Frame();
    EXPECT_EQ(movesText->text(), "7");
    // 7 + 3 = 10, and the label must show it without another frame.
    moves->AddMoves(3);
    EXPECT_EQ(movesText->text(), "10");

    struct Case {
        int moves;
        std::string shown;
    };
    // Each pass builds its own view with both texts preset to "-". With one move left the dash
    // must survive, which shows that the view left the texts alone; with none left both texts must
    // change.
    for (const Case& c : {Case{1, "-"}, Case{0, "Out of moves"}}) {
        // Set before the view is created, so the amount is already in place on its first frame.
        moves->CurrentMovesAmount = c.moves;
        Engine::Ui::Text* label = nullptr;
        auto& outOfMoves = View<RunOutOfMovesLabel>(label);
        auto& back = Engine::Ui::CreateObject("Back").AddComponent<Engine::Ui::Text>();
        label->SetText("-");
        back.SetText("-");
        outOfMoves.label = label;
        outOfMoves.labelBack = &back;
        outOfMoves.text = "Out of moves";
        Frame();
        EXPECT_EQ(label->text(), c.shown) << c.moves;
        EXPECT_EQ(back.text(), c.shown) << c.moves;
    }
}

}  // namespace
}  // namespace Veltro::Granulo
