/*
 * Checks that JoystickView shows a Joystick's state on screen. The fixture builds a small UI tree,
 * hands the view its registry, joystick and images, and only then activates it. Fake drag events
 * reach the joystick, and the tests run frames and read positions, scales, rotations and alphas
 * from the marker and the span. The last test shows that hiding the view leaves the joystick
 * working.
 */
#include "framework/joystick/JoystickView.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/utils/Provider.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tests/framework/input/FakeInputProvider.h"

namespace {

using Engine::Vector2;
using Orvane::Input::Drag;
using Orvane::Input::Joystick;
using Orvane::Input::JoystickView;

// A view with a marker and a 20-unit-high span, both drawn by one image each.
class JoystickViewTest : public ::testing::Test {
protected:
    JoystickViewTest() {
        Engine::SceneManager::CreateScene("Test");
        auto& root = Engine::Ui::CreateRect("Joystick");
        // The root stays inactive while the view is added and filled in, so the view is not
        // started with its dependencies and fields still unset. Activating it and running one
        // frame comes last.
        root.gameObject().SetActive(false);
        marker = &Engine::Ui::CreateRect("Origin", &root);
        span = &Engine::Ui::CreateRect("Span", &root);
        span->SetSizeDelta({40, 20});
        markerImage = &marker->gameObject().AddComponent<Engine::Ui::Image>();
        spanImage = &span->gameObject().AddComponent<Engine::Ui::Image>();
        view = &root.gameObject().AddComponent<JoystickView>();
        // The cast reaches the base class's Construct, which takes the registry; the view's own
        // Construct, which takes the joystick, hides that name.
        static_cast<Orvane::Utils::ProvidedMono<JoystickView>&>(*view).Construct(registry);
        view->Construct(joystick);
        view->size = 100;
        view->threshold = 10;
        view->startAlpha = 0.8f;
        view->originMarker = marker;
        view->span = span;
        view->images = {markerImage, spanImage};
        root.gameObject().SetActive(true);
        app->RunFrames(1);
    }
    ~JoystickViewTest() override {
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // Steps whole frames until the game time has passed. The small tolerance keeps a rounding
    // error in the summed time from costing an extra frame.
    void Advance(double seconds) {
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-6) app->Step();
    }
    void DragTo(Vector2 at) {
        // Every event carries the same start point, even after the joystick has moved its own
        // origin.
        input->drag.Raise(Drag(start, last, at));
        last = at;
    }

    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    std::shared_ptr<InputTesting::FakeInputProvider> input = std::make_shared<InputTesting::FakeInputProvider>();
    std::shared_ptr<Joystick> joystick = std::make_shared<Joystick>(input);
    std::shared_ptr<Orvane::Utils::Provider<JoystickView>> registry =
        std::make_shared<Orvane::Utils::Provider<JoystickView>>();
    // Plain pointers to objects that live in the scene; the fixture does not delete them.
    Engine::Ui::RectTransform* marker = nullptr;
    Engine::Ui::RectTransform* span = nullptr;
    Engine::Ui::Image* markerImage = nullptr;
    Engine::Ui::Image* spanImage = nullptr;
    JoystickView* view = nullptr;
    Vector2 start{100, 100}, last{100, 100};
};

TEST_F(JoystickViewTest, PublishesItselfAndSetsUpTheJoystick) {
    EXPECT_EQ(registry->Instance(), view);
    // The size and threshold set on the view have been passed on to the joystick by the end of the
    // first frame.
    EXPECT_EQ(joystick->Size, 100.0f);
    EXPECT_EQ(joystick->Threshold, 10.0f);
    EXPECT_EQ(markerImage->color().a, 0.0f);
    EXPECT_EQ(spanImage->color().a, 0.0f);
}

TEST_F(JoystickViewTest, FollowsTheFingerWhileDraggingAndFadesAfter) {
    input->dragStart.Raise(Drag(start, start, start));
    // The images take the start alpha at once, with no frame run after the event.
    EXPECT_FLOAT_EQ(markerImage->color().a, 0.8f);
    EXPECT_EQ(static_cast<Vector2>(marker->position()), start);

    struct Case {
        Vector2 finger;
        Vector2 origin;
        float spanScale;  // distance / span height x 4, at least 1
        float spanAngle;  // towards the finger, turned half round
    };
    // The cases build on each other, as the third needs the origin the second has moved to (200,
    // 100). Scales: 2 / 20 x 4 = 0.4 is raised to 1, 100 / 20 x 4 = 20 and 50 / 20 x 4 = 10. In
    // the third case the finger is straight above the origin, at 90 degrees, so the span turns to
    // 270.
    const Case cases[] = {
        {{102, 100}, {100, 100}, 1.0f, 180.0f},   // a short pull keeps the span at rest
        {{300, 100}, {200, 100}, 20.0f, 180.0f},  // pulled beyond the size: the origin follows
        {{200, 150}, {200, 100}, 10.0f, 270.0f},
    };
    for (const Case& c : cases) {
        DragTo(c.finger);
        app->RunFrames(1);
        EXPECT_EQ(static_cast<Vector2>(marker->position()), c.origin) << c.finger.x << "," << c.finger.y;
        EXPECT_EQ(static_cast<Vector2>(span->position()), c.origin);
        EXPECT_NEAR(span->localScale().x, c.spanScale, 1e-3f);
        EXPECT_NEAR(span->rotation(), c.spanAngle, 1e-3f);
        // The marker points at the finger itself, half a turn away from the span.
        EXPECT_NEAR(marker->rotation(), c.spanAngle - 180.0f, 1e-3f);
    }

    input->dragEnd.Raise(Drag(start, last, last));
    // The view stops counting as shown at once, while the fade and the return of the span to scale
    // 1 are given 0.3 s to finish.
    EXPECT_FALSE(view->IsShowing());
    Advance(0.3);
    EXPECT_NEAR(span->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(markerImage->color().a, 0.0f, 1e-4f);
    EXPECT_NEAR(spanImage->color().a, 0.0f, 1e-4f);
}

TEST_F(JoystickViewTest, AnInvisibleViewShowsNothing) {
    view->isVisible = false;
    input->dragStart.Raise(Drag(start, start, start));
    DragTo({300, 100});
    app->RunFrames(1);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(markerImage->color().a, 0.0f);
    // The same drag would stretch a visible span to 20.
    EXPECT_EQ(span->localScale().x, 1.0f);
    // The joystick itself still works.
    EXPECT_EQ(joystick->StartPosition(), Vector2(200, 100));
}

}  // namespace
