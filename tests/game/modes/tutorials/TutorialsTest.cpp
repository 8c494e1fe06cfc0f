/*
 * Checks the tutorial pieces in a live scene: the lesson chain of the first level, the caption,
 * the instructions window and the gates that hide or lock objects by level. A shared fixture
 * builds the canvas, window creator, field and hand, with fake levels behind the mode controllers.
 * Components are put on inactive objects, given their dependencies and then activated, because the
 * gates and the tutor read the level as they wake; a test must therefore set the level first. Play
 * is imitated by raising field and input events directly, and Advance steps the app so that tweens
 * and windows move on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/input/CustomInputSettings.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "game/field/input/GameInput.h"
#include "game/field/model/CellPool.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/modes/tutorials/ControlTutor.h"
#include "game/modes/tutorials/HandTutorials.h"
#include "game/modes/tutorials/InstructionWindowGranulo.h"
#include "game/modes/tutorials/LevelGates.h"
#include "game/modes/tutorials/LevelTutorial.h"
#include "game/modes/tutorials/TutorialExplanationText.h"
#include "game/modes/tutorials/TutorialLook.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tests/game/flow/modes/ModesTestSupport.h"
#include "tools/tutorial/TutorialHand.h"

namespace Veltro::Modes {
namespace {

using Engine::Vector3;
using Testing::FakeLevels;
using Testing::FakeMode;

// Stands in for a pointer that is not pressed. The two events exist so that the hand has something
// to subscribe to; nothing here raises them.
struct NoHandInput final : Tools::IHandInput {
    bool IsPressed() const override { return false; }
    Engine::Vector2 PointerPosition() const override { return {}; }
    Engine::Event<Engine::Vector2>& OnPointerDown() override { return down; }
    Engine::Event<Engine::Vector2>& OnPointerUp() override { return up; }
    Engine::Event<Engine::Vector2> down, up;
};

// A game scene: a canvas with a Local UI root, three modes whose levels the test sets,
// a window creator that knows the instructions window, and the tutorial hand.
class TutorialsTest : public ::testing::Test {
protected:
    TutorialsTest() {
        // The screen is static state shared by all tests in the process, so it is reset here as
        // well as in the destructor before the size is set.
        Engine::Screen::Reset();
        Engine::Screen::SetSize(1080, 1920);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        canvasTransform = &canvas.transform();
        auto& root = canvas.AddComponent<Orvane::Ui::UiRoot>();
        Engine::Ui::RectTransform& windows = Engine::Ui::CreateRect("Windows", canvasTransform);
        windows.Stretch();
        // Windows and pop-ups share one stretched rect, since no test here tells the two layers
        // apart.
        root.WindowsParent = static_cast<Engine::Transform*>(&windows);
        root.PopUpsParent = static_cast<Engine::Transform*>(&windows);

        // The order fixes the indices used later: modes[0] is Alpha, modes[1] is Beta and modes[2]
        // is Gamma.
        for (GameModeType t : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma})
            modes.push_back(std::make_shared<FakeMode>(t, std::make_shared<FakeLevels>()));
        bus->DeclareSignal<SwitchedMode>();
        controller = std::make_shared<GameModesController>(
            std::vector<std::shared_ptr<GameMode>>(modes.begin(), modes.end()), bus);
        controller->Initialize();
        order = std::make_shared<ModesOrderController>(std::make_shared<ScheduledModeSwitchingSettings>(), controller);

        RegisterInstructionWindowTemplate(nullptr);
        // CreateWindow<InstructionWindowGranulo>() depends on this entry, which ties the window
        // type to the path of its template.
        auto settings = std::make_shared<Orvane::Ui::WindowSettings>(std::vector<Orvane::Ui::WindowTemplate>{
            Orvane::Ui::WindowTemplate::Of<InstructionWindowGranulo>(InstructionWindowPath)});
        settings->Initialize();
        creator = std::make_shared<Orvane::Ui::WindowCreator>(container, settings);

        Orvane::Input::CustomInputSettings inputSettings;
        // The tests use this object for its BlockWasSwiped event and raise that by hand, so most
        // collaborators can be null. A test that drives real pointer input would have to supply
        // them. It takes the provider rather than a field, which is why the field can be put in
        // place afterwards.
        gameInput = std::make_shared<Granulo::GameInput>(nullptr, fieldProvider, nullptr, inputSettings, nullptr,
                                                         nullptr, nullptr, nullptr);
        Granulo::FieldParameters p;
        p.widthX = 20;
        p.heightY = 20;
        fieldProvider->Field = std::make_shared<Granulo::Field>(p, pool);
        MakeHand();
    }
    // The order matters. The creator goes before the app whose scene holds its windows, and the
    // app goes before the field, so components still alive at that point can let go of field
    // events that still exist. The static tween, application, time and screen state is cleared
    // last, so the next test starts fresh.
    ~TutorialsTest() override {
        creator.reset();
        app.reset();
        fieldProvider->Field.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    void MakeHand() {
        Engine::Ui::RectTransform& root = Engine::Ui::CreateRect("TutorialHand", canvasTransform);
        // Switched off while it is wired up, so that TutorialHand wakes at the end of this method
        // with its input, group and transforms in place. Tests expect HandShown() to be false
        // until a lesson starts, although nothing in this method hides the hand again.
        root.gameObject().SetActive(false);
        auto& group = root.gameObject().AddComponent<Engine::Ui::CanvasGroup>();
        Engine::Ui::RectTransform& shadow = Engine::Ui::CreateRect("Shadow", &root);
        Engine::Ui::RectTransform& handRect = Engine::Ui::CreateRect("Hand", &root);
        hand = &root.gameObject().AddComponent<Tools::TutorialHand>();
        hand->Construct(std::make_shared<NoHandInput>());
        hand->canvasGroup = &group;
        hand->hand = &handRect.gameObject();
        hand->handTransform = static_cast<Engine::Transform*>(&handRect);
        hand->handShadow = static_cast<Engine::Transform*>(&shadow);
        root.gameObject().SetActive(true);
        // The lessons are handed the provider, not the hand, so the hand has to be registered
        // before a lesson asks for it.
        handProvider->Registry(hand);
    }

    // Changes the first mode alone. The total equals the argument only while the other two modes
    // keep their initial levels, so do not mix this with setting modes[1] or modes[2].
    void SetTotalLevel(int total) { modes[0]->Levels().Set(total); }
    void Advance(double seconds) {
        // Steps whole frames until game time reaches the end, so it may overshoot by part of a
        // frame. The 1e-6 allows for rounding: a sum of frame times that falls a hair short of the
        // end does not cost one more frame. It relies on Step moving the time forward and would
        // loop forever if time stood still.
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-6) app->Step();
    }
    Engine::Transform& Point(const char* name, Vector3 at) {
        Engine::GameObject& o = Engine::Ui::CreateObject(name);
        // The object is created without a parent, so this local position can be compared directly
        // with the hand's world position.
        o.transform().SetLocalPosition(at);
        return o.transform();
    }
    // An inactive object holding a T, activated (woken) by the caller.
    template <class T>
    T& Inactive(const char* name) {
        Engine::GameObject& o = Engine::Ui::CreateObject(name);
        // Must come before AddComponent: on an active object the component would wake at once,
        // before Construct and before its level and targets are set.
        o.SetActive(false);
        return o.AddComponent<T>();
    }
    Vector3 HandPosition() const { return hand->transform().position(); }
    bool HandShown() const { return hand->gameObject().activeSelf(); }

    std::unique_ptr<Engine::App> app;
    // Points into the scene, like hand below, and so is valid only until the app is reset.
    Engine::Transform* canvasTransform = nullptr;
    std::vector<std::shared_ptr<FakeMode>> modes;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<GameModesController> controller;
    std::shared_ptr<ModesOrderController> order;
    Engine::Di::Container container{"Mode"};
    std::shared_ptr<Orvane::Ui::WindowCreator> creator;
    // Declared before fieldProvider, so it is destroyed after it and outlives the field built on
    // it.
    Granulo::CellPool pool{1024};
    std::shared_ptr<Granulo::FieldProvider> fieldProvider = std::make_shared<Granulo::FieldProvider>();
    std::shared_ptr<Granulo::GameInput> gameInput;
    std::shared_ptr<Orvane::Utils::Provider<Tools::TutorialHand>> handProvider =
        std::make_shared<Orvane::Utils::Provider<Tools::TutorialHand>>();
    Tools::TutorialHand* hand = nullptr;
};

// The first level's window with its control lessons: each hint at its own points.
class ControlTutorTest : public TutorialsTest {
protected:
    // `step`: run a frame, so the tutor's start step has run too.
    void Build(int totalLevel, bool step = true) {
        // Set before the tutor is activated below, since the tutor compares the level with its
        // levelNumber as it wakes.
        SetTotalLevel(totalLevel);
        // Each call builds a new caption, so the three lessons do not share one and CaptionShown
        // can tell which lesson is on display.
        auto caption = [this] { return &BuildTutorialCaption(canvasTransform, nullptr, {0, -600}); };
        drag = &Inactive<DragTutorial>("Drag");
        drag->Construct(handProvider);
        // The points give each hint its direction: the drag runs sideways from x 200 to 800 at a
        // constant y of 900, and the swipe runs down from y 1500 to 300 at a constant x of 540.
        // The tap has a single point.
        drag->startPoint = &Point("DragStart", DragFrom);
        drag->endPoint = &Point("DragEnd", {800, 900, 0});
        drag->tutorialExplanationText = caption();
        swipe = &Inactive<SwipeTutorial>("Swipe");
        swipe->Construct(handProvider);
        swipe->startPoint = &Point("SwipeStart", SwipeFrom);
        swipe->endPoint = &Point("SwipeEnd", {540, 300, 0});
        swipe->tutorialExplanationText = caption();
        tap = &Inactive<TapTutorial>("Tap");
        tap->Construct(handProvider);
        tap->startPoint = &Point("TapPoint", TapAt);
        tap->tutorialExplanationText = caption();
        // The lessons are woken before the tutor, so they are ready by the time it can start one.
        for (Engine::Component* c : std::vector<Engine::Component*>{drag, swipe, tap}) c->gameObject().SetActive(true);

        Engine::GameObject& goal = Engine::Ui::CreateObject("Goal");
        goalGroup = &goal.AddComponent<Engine::Ui::CanvasGroup>();
        tutor = &Inactive<ControlTutor>("ControlTutor");
        tutor->Construct(order, gameInput, creator, fieldProvider);
        tutor->levelNumber = 1;
        tutor->dragTutorial = drag;
        tutor->swipeTutorial = swipe;
        tutor->tapTutorial = tap;
        tutor->goalCanvasGroup = goalGroup;
        tutor->gameObject().SetActive(true);
        if (step) app->Step();
    }
    void OpenAndCloseInstructions() {
        InstructionWindowGranulo& window = creator->CreateWindow<InstructionWindowGranulo>();
        // Half a second leaves room for the opening to finish before the close, and the same again
        // for the closing. The window reference must not be used after that.
        Advance(0.5);
        window.Close();
        Advance(0.5);
    }
    void MoveSideways(int times) {
        // Raises the event without moving a block, so what the tutor counts is attempts and not
        // cells travelled.
        for (int i = 0; i < times; ++i) field().BlockMovedHorizontally.Raise();
    }
    void Land() {
        // BlockLanded carries a block, so a throwaway one is built for the call. It lives on this
        // stack frame, so a handler must not keep a reference to it.
        Granulo::Cell outside;
        outside.MakeSharedEmpty();
        Granulo::Block block(Granulo::BlockFormType::T, 2, 1, pool, outside);
        field().BlockLanded.Raise(block);
    }
    Granulo::Field& field() { return *fieldProvider->Field; }
    std::string Caption(HandTutorial& lesson) { return lesson.tutorialExplanationText->label->text(); }
    bool CaptionShown(HandTutorial& lesson) { return lesson.tutorialExplanationText->gameObject().activeSelf(); }
    // Compares x and y within 0.001 and ignores z. The hand must also be active, since a hidden
    // hand could still be resting at the right point.
    void ExpectHandAt(Vector3 p, const char* what) {
        EXPECT_TRUE(HandShown()) << what;
        EXPECT_NEAR(HandPosition().x, p.x, 1e-3f) << what;
        EXPECT_NEAR(HandPosition().y, p.y, 1e-3f) << what;
    }

    static constexpr Vector3 DragFrom{200, 900, 0}, SwipeFrom{540, 1500, 0}, TapAt{700, 1100, 0};
    DragTutorial* drag = nullptr;
    SwipeTutorial* swipe = nullptr;
    TapTutorial* tap = nullptr;
    ControlTutor* tutor = nullptr;
    Engine::Ui::CanvasGroup* goalGroup = nullptr;
};

TEST_F(ControlTutorTest, LessonsRunInOrderWithTheirHintsAndThenTheGoalFadesIn) {
    using Step = ControlTutor::Step;
    Build(1);
    EXPECT_EQ(tutor->CurrentStep(), Step::WaitingForWindow);
    EXPECT_EQ(goalGroup->alpha(), 0.0f) << "the goal panel is hidden from the start";
    // Twelve moves are more than the ten that finish the drag lesson. If they were counted now,
    // the lesson would later end before its own tenth move.
    MoveSideways(12);
    Land();
    EXPECT_EQ(tutor->CurrentStep(), Step::WaitingForWindow) << "play before the instructions teaches nothing";
    EXPECT_FALSE(HandShown());

    InstructionWindowGranulo& window = creator->CreateWindow<InstructionWindowGranulo>();
    EXPECT_EQ(tutor->CurrentStep(), Step::WaitingForClose);
    Advance(0.5);
    // Starts at a value other than the expected Drag, so the check also fails if the Closed
    // callback does not run.
    Step stepOnClose = Step::WaitingForWindow;
    Vector3 handOnClose;
    // Step and hand position are read inside the callback to catch the very moment of closing.
    // After the following half second the hand may already have left its start point.
    Engine::EventSubscription closed = window.Closed.Subscribe([&] {
        stepOnClose = tutor->CurrentStep();
        handOnClose = HandPosition();
    });
    window.Close();
    Advance(0.5);
    EXPECT_EQ(stepOnClose, Step::Drag) << "the drag lesson starts as the window closes";
    EXPECT_NEAR(handOnClose.x, DragFrom.x, 1e-3f);
    EXPECT_NEAR(handOnClose.y, DragFrom.y, 1e-3f);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(CaptionShown(*drag));
    EXPECT_EQ(Caption(*drag), "DRAG to move block horizontally!");

    // Nine attempts are one short of the ten needed, and the landing neither advances the lesson
    // nor clears the count: the single move below is enough to finish it.
    MoveSideways(9);
    Land();
    EXPECT_EQ(tutor->CurrentStep(), Step::Drag) << "a landing during the drag lesson does not advance it";
    MoveSideways(1);
    EXPECT_EQ(tutor->CurrentStep(), Step::WaitingForSwipeLanding) << "ten attempts, counted even against a wall";
    // A swipe made between two lessons is not credited; the step still waits for a landing.
    gameInput->BlockWasSwiped.Raise();
    EXPECT_EQ(tutor->CurrentStep(), Step::WaitingForSwipeLanding) << "the swipe lesson starts with a landing";
    Advance(0.5);
    EXPECT_FALSE(CaptionShown(*drag)) << "the drag caption shrinks away";

    Land();
    EXPECT_EQ(tutor->CurrentStep(), Step::Swipe);
    // Short on purpose: long enough for the hint to appear, but with the hand still at the start
    // of its path.
    Advance(0.05);
    ExpectHandAt(SwipeFrom, "the swipe hint starts at its start point");
    EXPECT_EQ(Caption(*swipe), "Land block with a SWIPE!");
    // A rotation ends the tap lesson later on, but here it is the wrong gesture and must leave the
    // step unchanged.
    field().BlockWasRotated.Raise();
    EXPECT_EQ(tutor->CurrentStep(), Step::Swipe) << "only a swipe ends the swipe lesson";
    gameInput->BlockWasSwiped.Raise();
    EXPECT_EQ(tutor->CurrentStep(), Step::WaitingForTapLanding);

    Land();
    EXPECT_EQ(tutor->CurrentStep(), Step::Tap);
    Advance(0.05);
    ExpectHandAt(TapAt, "the tap hint sits at its point");
    EXPECT_EQ(Caption(*tap), "TAP to rotate block!");
    EXPECT_EQ(goalGroup->alpha(), 0.0f) << "the goal waits for the rotation";

    field().BlockWasRotated.Raise();
    EXPECT_EQ(tutor->CurrentStep(), Step::Done);
    // Half of the 0.3 s fade. The wide band from 0.2 to 0.8 tolerates the easing and the frame
    // step, yet still rules out a jump straight to 1. The next 0.3 s brings the total to 0.45 s,
    // past the end of the fade.
    Advance(0.15);
    EXPECT_GT(goalGroup->alpha(), 0.2f);
    EXPECT_LT(goalGroup->alpha(), 0.8f) << "fades over 0.3 s";
    Advance(0.3);
    EXPECT_EQ(goalGroup->alpha(), 1.0f);
    EXPECT_FALSE(CaptionShown(*tap));

    // Done: nothing restarts the chain.
    OpenAndCloseInstructions();
    // Ten moves and a landing would carry a restarted chain through the drag lesson and into the
    // swipe lesson, so staying at Done shows that the closed window did not start it again.
    MoveSideways(10);
    Land();
    EXPECT_EQ(tutor->CurrentStep(), Step::Done);
}

// The endless mode opens its instructions in the same frame as the game window.
TEST_F(ControlTutorTest, InstructionsOpenedBeforeAnyFrameStillStartTheLessons) {
    // No frame is run, so the tutor is awake but its start step has not happened. It must already
    // notice the window opening, and the goal must already be hidden.
    Build(1, false);
    InstructionWindowGranulo& window = creator->CreateWindow<InstructionWindowGranulo>();
    EXPECT_EQ(tutor->CurrentStep(), ControlTutor::Step::WaitingForClose);
    EXPECT_EQ(goalGroup->alpha(), 0.0f);
    Advance(0.5);
    window.Close();
    Advance(0.5);
    EXPECT_EQ(tutor->CurrentStep(), ControlTutor::Step::Drag);
    EXPECT_TRUE(HandShown());
}

TEST_F(ControlTutorTest, OtherLevelsDropTheTutorAndLeaveTheGoalAlone) {
    // The tutor is built for level 1, so at level 2 it switches itself off. The goal keeps an
    // alpha of 1, because hiding it would leave nothing to fade it back in.
    Build(2);
    EXPECT_FALSE(tutor->gameObject().activeSelf());
    EXPECT_FALSE(tutor->enabled());
    EXPECT_EQ(goalGroup->alpha(), 1.0f);
    OpenAndCloseInstructions();
    MoveSideways(10);
    EXPECT_FALSE(HandShown());
}

TEST_F(ControlTutorTest, ADestroyedTutorLetsGoOfTheFieldAndTheInput) {
    Build(1);
    OpenAndCloseInstructions();
    Engine::Destroy(tutor->gameObject());
    // Gives the destruction some frames to take effect before the events are raised.
    Advance(0.05);
    // These are the four events that drive the lessons. A handler left subscribed would now run on
    // a destroyed tutor. The goal stays at 0, since destroying the tutor does not reveal it.
    MoveSideways(10);
    Land();
    gameInput->BlockWasSwiped.Raise();
    field().BlockWasRotated.Raise();
    EXPECT_EQ(goalGroup->alpha(), 0.0f);
}

TEST_F(TutorialsTest, CaptionPopsInAndShrinksAwayBeforeHiding) {
    TutorialExplanationText& caption = BuildTutorialCaption(canvasTransform, nullptr, {0, 0});
    EXPECT_FALSE(caption.gameObject().activeSelf()) << "hidden once awake";
    EXPECT_EQ(caption.transform().localScale().x, 0.0f);
    caption.Show();
    caption.SetExplanation("Hi");
    EXPECT_EQ(caption.label->text(), "Hi");
    // Samples the pop-in part of the way, with the scale strictly between 0 and 1; by 0.15 s in
    // all it must be exactly 1.
    Advance(0.05);
    EXPECT_GT(caption.transform().localScale().x, 0.0f);
    EXPECT_LT(caption.transform().localScale().x, 1.0f);
    Advance(0.1);
    EXPECT_EQ(caption.transform().localScale().x, 1.0f);
    caption.Hide();
    Advance(0.05);
    EXPECT_TRUE(caption.gameObject().activeSelf()) << "still shrinking";
    // Shown again in the middle of shrinking. The 0.2 s that follow are as long as the last hide
    // below is given to finish, so a deactivation still pending from the first hide would show up
    // as an inactive caption.
    caption.Show();
    Advance(0.2);
    EXPECT_TRUE(caption.gameObject().activeSelf()) << "a show cuts the hide short";
    EXPECT_EQ(caption.transform().localScale().x, 1.0f);
    caption.Hide();
    Advance(0.2);
    EXPECT_FALSE(caption.gameObject().activeSelf());
}

TEST_F(TutorialsTest, InstructionsWindowOpensOnlyAtTotalLevelOne) {
    SetTotalLevel(2);
    // Away from level 1 the returned task is already complete, so a caller that awaits it goes
    // straight on.
    Engine::Task<void> skipped = ShowInstructionsAtFirstLevel(*creator, *order);
    EXPECT_TRUE(skipped.IsCompleted());
    EXPECT_FALSE(creator->IsAnyWindowsOpened());

    SetTotalLevel(1);
    Engine::Task<void> shown = ShowInstructionsAtFirstLevel(*creator, *order);
    // ASSERT rather than EXPECT, because the next lines index the list and dereference the cast
    // result; the test has to stop if either is missing.
    ASSERT_EQ(creator->CurrentWindows().size(), 1u);
    auto* window = dynamic_cast<InstructionWindowGranulo*>(creator->CurrentWindows()[0]);
    ASSERT_NE(window, nullptr);
    Advance(0.5);
    EXPECT_FALSE(shown.IsCompleted());
    // Closes through the button's click event instead of Close(), so the button's own wiring is
    // tested too. The task stays pending until the window has closed.
    window->closeButton->onClick.Raise();
    Advance(0.5);
    EXPECT_TRUE(shown.IsCompleted()) << "its button closes it";
    EXPECT_FALSE(creator->IsAnyWindowsOpened());
}

TEST_F(TutorialsTest, OpenInstructionWindowAndExplanationPanelPlayOnlyAtTheirLevel) {
    // Both components are set to level 3, so a total of 2 must leave the window closed and the
    // panel hidden, and a total of 3 must show both. The results are read right after activation,
    // without a frame in between.
    for (int total : {2, 3}) {
        SetTotalLevel(total);
        auto& opener = Inactive<OpenInstructionWindow<InstructionWindowGranulo>>("Opener");
        opener.Construct(order, creator);
        opener.levelNumber = 3;
        auto& panel = Inactive<ExplanationPanel>("Panel");
        panel.Construct(order);
        panel.levelNumber = 3;
        opener.gameObject().SetActive(true);
        panel.gameObject().SetActive(true);
        EXPECT_EQ(creator->IsAnyWindowsOpened(), total == 3) << "total level " << total;
        EXPECT_EQ(panel.gameObject().activeSelf(), total == 3) << "total level " << total;
        // Clears the window and lets it finish closing, so that one pass cannot affect what the
        // next one sees.
        creator->CloseAll();
        Advance(0.5);
    }
}

// (gate level, total level) -> hidden, for the after-, until- and button gates.
struct GateCase {
    // The two results are opposites. An after-level gate hides when total > gate, and an
    // until-level gate hides when total <= gate. With gate 10, a total of 10 still counts as
    // "until" and 11 is the first "after".
    int gate;
    int total;
    bool after;  // hidden by an after-level gate
    bool until;  // hidden by an until-level gate, and the button locked
};

class LevelGateTest : public TutorialsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LevelGateTest, GatesReadTheTotalLevelWhenTheyWake) {
    const GateCase c = GetParam();
    SetTotalLevel(c.total);
    Engine::GameObject& a = Engine::Ui::CreateObject("A");
    Engine::GameObject& u = Engine::Ui::CreateObject("U");
    Engine::GameObject& on = Engine::Ui::CreateObject("On");
    Engine::GameObject& off = Engine::Ui::CreateObject("Off");
    Engine::Ui::Button& button = Engine::Ui::CreateObject("Button").AddComponent<Engine::Ui::Button>();

    auto& after = Inactive<HideGameObjectAfterLevelTutorial>("After");
    after.Construct(order);
    after.afterLevel = c.gate;
    after.object = &a;
    auto& until = Inactive<HideGameObjectUntilLevelTutorial>("Until");
    until.Construct(order);
    until.untilLevel = c.gate;
    until.object = &u;
    auto& lock = Inactive<DisableButtonUntilLevel>("Lock");
    lock.Construct(order);
    lock.untilLevel = c.gate;
    lock.button = &button;
    lock.activeDisplay = &on;
    lock.inactiveDisplay = &off;
    // The three gates wake together, once the level and their targets are set; the checks below
    // follow without a frame.
    for (Engine::Component* g : std::vector<Engine::Component*>{&after, &until, &lock}) g->gameObject().SetActive(true);

    EXPECT_EQ(!a.activeSelf(), c.after);
    EXPECT_EQ(!u.activeSelf(), c.until);
    EXPECT_EQ(!button.interactable(), c.until);
    EXPECT_EQ(on.activeSelf(), !c.until);
    EXPECT_EQ(off.activeSelf(), c.until);

    // Raising the level must not reopen a gate that has already woken. The rows with gate and
    // total both 10 or both 1 prove it: the new totals, 15 and 6, lie past the gate, so a gate
    // that read the level again would show the object.
    SetTotalLevel(c.total + 5);
    app->Step();
    EXPECT_EQ(!u.activeSelf(), c.until) << "evaluated once";
}

// The rows sit on both sides of the boundary, for a gate of 10 and for the lowest gate, 1.
INSTANTIATE_TEST_SUITE_P(Gates, LevelGateTest,
                         ::testing::Values(GateCase{10, 1, false, true}, GateCase{10, 10, false, true},
                                           GateCase{10, 11, true, false}, GateCase{1, 1, false, true},
                                           GateCase{1, 2, true, false}));

TEST_F(TutorialsTest, DisableButtonGateWorksWithoutDisplays) {
    SetTotalLevel(11);
    Engine::Ui::Button& button = Engine::Ui::CreateObject("Button").AddComponent<Engine::Ui::Button>();
    // Neither display is assigned, so waking must work without them. Level 11 is the lowest total
    // that opens the default gate.
    auto& lock = Inactive<DisableButtonUntilLevel>("Lock");
    lock.Construct(order);
    lock.button = &button;
    lock.gameObject().SetActive(true);
    EXPECT_TRUE(button.interactable()) << "untilLevel 10 by default: open from level 11";
}

TEST_F(TutorialsTest, ModeLevelGateReadsThatModesOwnLevel) {
    // The gate is set to 3 below. Alpha at 9 and Gamma at 4 are past it, while Beta at 1 is not. A
    // gate that read the total of 12 would show Beta's object as well, so Beta is the case that
    // tells the two readings apart.
    modes[0]->Levels().Set(9);  // the total level is 12
    modes[1]->Levels().Set(1);
    modes[2]->Levels().Set(4);
    struct Case {
        GameModeType type;
        bool hidden;
    };
    for (Case c : {Case{GameModeType::Alpha, false}, Case{GameModeType::Beta, true}, Case{GameModeType::Gamma, false}}) {
        // A new target for each mode, so an object hidden in one pass cannot pass for hidden in
        // the next.
        Engine::GameObject& target = Engine::Ui::CreateObject("Target");
        auto& gate = Inactive<HideObjectUntilModeLevelTutor>("Gate");
        gate.Construct(controller);
        gate.untilLevel = 3;
        gate.gameModeType = c.type;
        gate.object = &target;
        gate.gameObject().SetActive(true);
        EXPECT_EQ(!target.activeSelf(), c.hidden) << ToString(c.type);
    }
}

}  // namespace
}  // namespace Veltro::Modes
