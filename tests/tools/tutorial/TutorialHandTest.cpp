/*
 * Plays each tutorial hint, tap, drag, swipe and path, and samples the hand at chosen moments to
 * pin down the timing of its looped animation. The constructor builds a scene with the hand
 * already wired, and a test then sets a hint and moves on with At, which steps the app to a time
 * counted from start. Setting another hint or hiding replaces the animation that is running. The
 * hand's root carries position, pulse and fade, while the press pose belongs to the image and
 * shadow below it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
#include "platform/ui/Ui.h"
#include "tools/tutorial/TutorialHand.h"

namespace {

using Engine::Vector3;
using Veltro::Tools::TutorialHand;

// Only the pressed flag is ever changed here, and no event is raised, so a reaction to it must
// come from the hand asking each frame.
class FakeInput : public Veltro::Tools::IHandInput {
public:
    bool pressed = false;
    bool IsPressed() const override { return pressed; }
    Engine::Vector2 PointerPosition() const override { return {}; }
    Engine::Event<Engine::Vector2>& OnPointerDown() override { return down; }
    Engine::Event<Engine::Vector2>& OnPointerUp() override { return up; }
    Engine::Event<Engine::Vector2> down, up;
};

// Added to the sample times below, because an animation passes a boundary only on a whole frame
// and the exact moment could fall on either side.
constexpr double Frame = 1.0 / 120.0;

// A hand on a full-size canvas (canvas units equal screen pixels): shadow and hand images below it.
class TutorialHandTest : public ::testing::Test {
protected:
    TutorialHandTest() {
        Engine::Screen::Reset();
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Tutorial");
        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        Engine::Ui::RectTransform& root = Engine::Ui::CreateRect("TutorialHand", &canvas.transform());
        // Kept inactive until every reference is set, so that the component is not activated with
        // null pointers.
        root.gameObject().SetActive(false);
        auto& group = root.gameObject().AddComponent<Engine::Ui::CanvasGroup>();
        shadow = &Engine::Ui::CreateRect("Shadow", &root);
        shadow->SetLocalPosition({20, -20, 0});
        handRect = &Engine::Ui::CreateRect("Hand", &root);
        hand = &root.gameObject().AddComponent<TutorialHand>();
        hand->Construct(input);
        hand->canvasGroup = &group;
        hand->hand = &handRect->gameObject();
        hand->handTransform = static_cast<Engine::Transform*>(handRect);
        hand->handShadow = static_cast<Engine::Transform*>(shadow);
        root.gameObject().SetActive(true);
        // Taken last, so a hint set before any frame runs shares its time origin with At.
        start = Engine::Time::time();
    }
    ~TutorialHandTest() override {
        // The app is destroyed before the static state is cleared, and the clearing keeps one
        // test's tweens and clock out of the next.
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }
    // Frames until `seconds` after the hint was set.
    void At(double seconds) {
        while (Engine::Time::time() < start + seconds - 1e-6) app->Step();
    }
    // Moves the origin for At to now. It is needed when a hint or a hide begins after frames have
    // already run.
    void Restart() { start = Engine::Time::time(); }
    Vector3 Position() const { return hand->transform().position(); }
    float Scale() const { return hand->transform().localScale().x; }
    float Alpha() const { return hand->canvasGroup->alpha(); }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    TutorialHand* hand = nullptr;
    Engine::Ui::RectTransform* shadow = nullptr;
    Engine::Ui::RectTransform* handRect = nullptr;
    // At measures from here and not from the previous call: At(0.5) followed by At(1.0) runs half
    // a second more, not a whole one.
    double start = 0;
};

// Compares x and y only; z is ignored.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

// The constructor activated the root, so the hand has switched itself off again, before any frame.
TEST_F(TutorialHandTest, HiddenUntilAHintIsSet) { EXPECT_FALSE(hand->gameObject().activeSelf()); }

TEST_F(TutorialHandTest, TapPulsesBackAndForthForever) {
    hand->SetTapIn({300, 500});
    EXPECT_TRUE(hand->gameObject().activeSelf());
    // The position is set by the call itself, while the pulse needs frames to show.
    ExpectNear(Position(), {300, 500, 0}, 1e-3f, "placed at the point");
    At(0.5);
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_GT(Scale(), 0.9f);
    At(1.0);
    EXPECT_NEAR(Scale(), 0.9f, 1e-3f) << "the bottom of the pulse after tapTime";
    At(2.0);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f) << "back up: one pulse is two tapTimes";
    At(3.0);
    EXPECT_NEAR(Scale(), 0.9f, 1e-3f) << "and again";
}

// One loop is 0.1 s of waiting, 1 s of moving and 0.1 s of waiting, 1.2 s in all. The samples fall
// inside these phases, and 2.35 is 1.15 in the second run.
TEST_F(TutorialHandTest, DragWaitsMovesWaitsAndStartsOver) {
    const Vector3 from{100, 200, 0}, to{500, 800, 0};
    hand->SetDragIn(from, to);
    At(0.05);
    ExpectNear(Position(), from, 1e-3f, "waits dragDelay at the start");
    At(0.6 + 2 * Frame);
    EXPECT_GT(Position().x, from.x);
    EXPECT_LT(Position().x, to.x);
    At(1.15 + 2 * Frame);
    ExpectNear(Position(), to, 1e-3f, "waits dragDelay at the end");
    At(1.25 + 2 * Frame);
    ExpectNear(Position(), from, 1e-3f, "the loop starts over from the start point");
    At(2.35 + 2 * Frame);
    ExpectNear(Position(), to, 1e-3f, "second run");
}

TEST_F(TutorialHandTest, SwipePressesSlidesAndReleasesOnArrival) {
    const Vector3 from{100, 200, 0}, to{700, 200, 0};
    hand->SetSwipeIn(from, to);
    At(0.05);
    ExpectNear(Position(), from, 1e-3f, "waits at the start");
    EXPECT_FLOAT_EQ(handRect->localScale().x, 1.0f);
    // The slide runs from 0.1 to 0.4 s and the press is complete on arrival. Two frames later the
    // release has used about 6 % of its 0.3 s, which is why the scale and shadow checks are
    // looser.
    At(0.4 + 2 * Frame);
    ExpectNear(Position(), to, 1e-3f, "arrived");
    EXPECT_NEAR(handRect->localScale().x, 0.85f, 0.02f) << "pressed on arrival";
    ExpectNear(shadow->localPosition(), handRect->localPosition(), 2.5f, "the shadow slid under the hand (the release has just begun)");
    At(0.75 + 2 * Frame);
    EXPECT_FLOAT_EQ(handRect->localScale().x, 1.0f) << "released";
    ExpectNear(shadow->localPosition(), {20, -20, 0}, 1e-3f, "the shadow is back");
    At(0.85 + 2 * Frame);
    ExpectNear(Position(), from, 1e-3f, "next run: 0.1 + 0.6 + 0.1 s per loop");
}

TEST_F(TutorialHandTest, PathFadesInMovesAlongAndFadesOut) {
    std::vector<Vector3> points{{100, 100, 0}, {400, 100, 0}, {400, 400, 0}};
    // Doubling x makes converted points easy to tell from the originals. It is set before
    // MoveInPath, which converts the points during the call.
    hand->worldToScreen = [](Vector3 p) { return Vector3{p.x * 2, p.y, 0}; };
    hand->MoveInPath(points);
    EXPECT_EQ(points[1].x, 800) << "the points are replaced by their screen points";
    // Within one run the hand is opaque at 0.1 s, at the last of the three points at 0.4 s,
    // transparent at 0.5 s and back at the first point after 0.6 s.
    At(Frame);
    ExpectNear(Position(), {200, 100, 0}, 1e-3f, "starts at the first point");
    EXPECT_LT(Alpha(), 0.2f);
    At(0.1 + Frame);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-3f);
    At(0.4 + Frame);
    ExpectNear(Position(), {800, 400, 0}, 1e-2f, "the path takes pathMoveTime per point");
    At(0.5 + Frame);
    EXPECT_NEAR(Alpha(), 0.0f, 1e-3f);
    At(0.6 + 2 * Frame);
    ExpectNear(Position(), {200, 100, 0}, 1e-3f, "again after pathDelay");
}

TEST_F(TutorialHandTest, ANewHintStopsThePreviousOne) {
    hand->SetDragIn({100, 100, 0}, {900, 100, 0});
    At(0.6);
    // No Restart here, so 1.0 still counts from the drag and the tap has been running for 0.4 s
    // when it is checked.
    hand->SetTapIn({50, 60});
    At(1.0);
    ExpectNear(Position(), {50, 60, 0}, 1e-3f, "the drag no longer moves the hand");
    EXPECT_LT(Scale(), 1.0f);

    hand->Hide();
    Restart();
    At(0.05);
    // Set halfway through the 0.1 s hide. If the hide lived on, it would switch the hand off well
    // before 0.3; the scale also has to return to 1 after the interrupted tap.
    hand->SetDragIn({100, 100, 0}, {900, 100, 0});
    At(0.3);
    EXPECT_TRUE(hand->gameObject().activeSelf()) << "the hide was killed before it finished";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Left alone this time, the hide runs to its end and deactivates the root.
    hand->Hide();
    Restart();
    At(0.1 + Frame);
    EXPECT_FALSE(hand->gameObject().activeSelf());
}

TEST_F(TutorialHandTest, HidesTheHandImageWhilePressed) {
    hand->hideWhenPressed = true;
    hand->SetTapIn({10, 10});
    input->pressed = true;
    app->Step();
    // Only the image object is switched off. The root stays active, so the hand can notice the
    // release on the next frame and show the image again.
    EXPECT_FALSE(handRect->gameObject().activeSelf());
    EXPECT_TRUE(hand->currentAnimation().IsActive()) << "the hint keeps running";
    input->pressed = false;
    app->Step();
    EXPECT_TRUE(handRect->gameObject().activeSelf());
}

}  // namespace
