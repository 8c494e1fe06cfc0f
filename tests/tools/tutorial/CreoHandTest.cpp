/*
 * Drives the filming hand with a scripted pointer and steps a whole app frame by frame, checking
 * how the hand follows, presses and releases. Make builds the scene and has to be called first in
 * each test, because the input mode must be chosen before the hand is activated. The root object
 * moves after the pointer, while the hand image and its shadow below it carry the press pose.
 * Time, tweens and screen are static state, cleared after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tools/tutorial/CreoHand.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Veltro::Tools::CreoHand;

class Pointer : public Veltro::Tools::IHandInput {
public:
    bool pressed = false;
    Vector2 position{};
    bool IsPressed() const override { return pressed; }
    Vector2 PointerPosition() const override { return position; }
    Engine::Event<Vector2>& OnPointerDown() override { return down; }
    Engine::Event<Vector2>& OnPointerUp() override { return up; }
    // The flag changes before the event is raised, so a listener that asks IsPressed sees the new
    // state. Release keeps the same order.
    void Press() {
        pressed = true;
        down.Raise(position);
    }
    void Release() {
        pressed = false;
        up.Raise(position);
    }
    Engine::Event<Vector2> down, up;
};

// A filming hand on a full-size canvas: a hand image over a shadow offset down-right.
class CreoHandTest : public ::testing::Test {
protected:
    void Make(bool fromFakeInput = false) {
        Engine::Screen::Reset();
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Footage");
        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        Engine::Ui::RectTransform& root = Engine::Ui::CreateRect("CreoHand", &canvas.transform());
        // The root stays inactive until the component has its input, transforms and mode, so that
        // it never becomes active half wired.
        root.gameObject().SetActive(false);
        shadow = &Engine::Ui::CreateRect("Shadow", &root);
        shadow->SetLocalPosition({20, -20, 0});
        handRect = &Engine::Ui::CreateRect("Hand", &root);
        hand = &root.gameObject().AddComponent<CreoHand>();
        hand->Construct(input);
        hand->hand = static_cast<Engine::Transform*>(handRect);
        hand->handShadow = static_cast<Engine::Transform*>(shadow);
        hand->isFromFakeInput = fromFakeInput;
        root.gameObject().SetActive(true);
    }
    ~CreoHandTest() override {
        // The app goes first, then the static state, so that the next test starts without leftover
        // tweens or elapsed time.
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }
    Vector3 Position() const { return hand->transform().position(); }
    float HandScale() const { return handRect->localScale().x; }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Pointer> input = std::make_shared<Pointer>();
    // These point into the scene and are not owned by the fixture; they are set by Make and must
    // not be used before it.
    CreoHand* hand = nullptr;
    Engine::Ui::RectTransform* shadow = nullptr;
    Engine::Ui::RectTransform* handRect = nullptr;
};

TEST_F(CreoHandTest, EasesTowardsThePointerEveryFrame) {
    Make();
    const Vector3 start = Position();
    input->position = {start.x + 600, start.y - 300};
    Frames(1);
    // One frame covers 8/120, about 0.067 of the remaining distance: 40 of the 600 units across
    // and 20 of the 300 down. After 240 more frames the remainder is far below the tolerance.
    const float t = 8.0f / 120.0f;  // lerpPower times one frame
    EXPECT_NEAR(Position().x, start.x + 600 * t, 0.05f);
    EXPECT_NEAR(Position().y, start.y - 300 * t, 0.05f);
    Frames(240);
    EXPECT_NEAR(Position().x, input->position.x, 0.01f) << "settles on the pointer";
    EXPECT_NEAR(Position().y, input->position.y, 0.01f);
}

TEST_F(CreoHandTest, PressesAndReleasesWithThePointer) {
    Make();
    input->Press();
    Frames(18);  // 0.15 s: half of the 0.3 s press, eased out
    // Half of the time with a quadratic ease-out gives 1 - 0.5 * 0.5 = 0.75 of the way, so the
    // scale has dropped from 1 to about 0.8875.
    EXPECT_NEAR(HandScale(), 1.0f - 0.75f * 0.15f, 0.01f);
    Frames(30);
    EXPECT_FLOAT_EQ(HandScale(), 0.85f);
    EXPECT_FLOAT_EQ(shadow->localScale().x, 0.85f);
    EXPECT_NEAR(shadow->localPosition().x, handRect->localPosition().x, 1e-3f) << "the shadow is under the hand";
    EXPECT_NEAR(shadow->localPosition().y, handRect->localPosition().y, 1e-3f);

    input->Release();
    Frames(48);
    EXPECT_FLOAT_EQ(HandScale(), 1.0f);
    EXPECT_NEAR(shadow->localPosition().x, 20.0f, 1e-3f) << "the shadow is back";
    EXPECT_NEAR(shadow->localPosition().y, -20.0f, 1e-3f);
}

TEST_F(CreoHandTest, APressDuringAReleaseTakesOnlyTheRemainingShare) {
    Make();
    input->Press();
    Frames(48);
    input->Release();
    Frames(18);  // half-way back up
    // The share of the press still to do, from 0 when fully pressed to 1 when released. A scale of
    // 0.94 would give 0.6, and so a press of 0.18 s.
    const float share = (HandScale() - 0.85f) / 0.15f;
    ASSERT_GT(share, 0.2f);
    ASSERT_LT(share, 0.8f);
    input->Press();
    // The loop below gives up after one second, so a press that never finishes fails the test
    // instead of hanging it.
    const double pressed = Engine::Time::time();
    while (HandScale() > 0.85f + 1e-4f && Engine::Time::time() < pressed + 1.0) Frames(1);
    EXPECT_NEAR(Engine::Time::time() - pressed, share * 0.3, 2.0 / 120.0)
        << "a full press would take 0.3 s; this one has less way to go";
}

TEST_F(CreoHandTest, FakeInputNeitherListensNorFollows) {
    Make(true);
    hand->targetPosition = {Position().x + 100, Position().y};
    // Copied before any frame runs, so the final position is compared with the target that was set
    // and not with one the hand might have changed.
    const Vector2 target = hand->targetPosition;
    input->position = {5, 5};
    input->Press();
    Frames(240);
    EXPECT_FLOAT_EQ(HandScale(), 1.0f) << "no press pose";
    // The press was raised to nobody: in this mode the hand does not subscribe at all.
    EXPECT_EQ(input->down.ListenerCount(), 0);
    EXPECT_NEAR(Position().x, target.x, 0.01f) << "it keeps to its own target";
    EXPECT_NEAR(Position().y, target.y, 0.01f);
}

}  // namespace
