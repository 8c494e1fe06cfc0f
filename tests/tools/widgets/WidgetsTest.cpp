/*
 * Exercises the widgets mostly by calling them directly and reading back anchors, vertices, angles
 * or events. Tests that need scene objects share a fixture that builds an app, a scene and a
 * canvas, while the constants and the raw shadow geometry are tested without one. Screen, time and
 * application state is global, so it has to be reset around the tests or one test's settings would
 * reach the next. Expected numbers are worked out from the inputs set in each test and from the
 * widgets' default settings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tools/widgets/DoubleShadow.h"
#include "tools/widgets/GradientRotator.h"
#include "tools/widgets/PointerEventsButton.h"
#include "tools/widgets/SafeAreaScaler.h"
#include "tools/widgets/UiConstants.h"

namespace {

using Engine::Color32;
using Engine::Vector2;
using Engine::Ui::UiVertex;
using Veltro::Tools::Constants::UiConstants;
using ::testing::ElementsAre;

class WidgetFixture : public ::testing::Test {
protected:
    WidgetFixture() {
        // The screen is reset before the app exists, so that the app and canvas start from the
        // default size and not from one left by an earlier test.
        Engine::Screen::Reset();
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Ui");
        canvas = &Engine::Ui::CreateObject("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
    }
    ~WidgetFixture() override {
        // The app goes first, while the global state it ran with is still in place; the resets
        // then clear that state for the next test. The canvas pointer owns nothing and is not to
        // be used after this.
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }
    std::unique_ptr<Engine::App> app;
    Engine::GameObject* canvas = nullptr;
};

TEST(UiConstantsTest, FollowsTheScreenHeight) {
    // Both sides are half of 1242 x 2688, the size that gives a factor of 1, so the factor is 0.5
    // and the multiplier its inverse, 2.
    Engine::Screen::SetSize(621, 1344);
    UiConstants::Initialize();
    EXPECT_FLOAT_EQ(UiConstants::ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(UiConstants::SizeMultiplier(), 2.0f);
    Engine::Screen::SetSize(1242, 2688);
    EXPECT_FLOAT_EQ(UiConstants::ScaleFactor(), 1.0f) << "recomputed after the resize";
    EXPECT_FLOAT_EQ(UiConstants::SizeMultiplier(), 1.0f);
    // This test has no fixture to clean up after it, so it restores the screen itself.
    Engine::Screen::Reset();
}

using SafeAreaTest = WidgetFixture;

TEST_F(SafeAreaTest, AnchorsFollowTheNotchedSafeArea) {
    Engine::Screen::SetSize(1000, 2000);
    Engine::Screen::SimulateNotch(0.05f, 0.02f);  // 100 px at the top, 40 at the bottom
    struct Case {
        bool conformX, conformY;
        Vector2 min, max;
    };
    // With y conforming, the anchors are 40 / 2000 = 0.02 and (2000 - 100) / 2000 = 0.95. Without
    // it they stay at 0 and 1 despite the notch. The notch takes nothing from the sides, so x
    // spans 0 to 1 in both cases.
    for (const Case& c : {Case{true, true, {0, 0.02f}, {1, 0.95f}}, Case{true, false, {0, 0}, {1, 1}}}) {
        Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect("Safe", &canvas->transform());
        // Adding the component to an inactive object leaves time to set the flags before it wakes.
        // The anchors are read right after activation with no step in between, so the scaler must
        // apply them at that point.
        rt.gameObject().SetActive(false);
        auto& scaler = rt.gameObject().AddComponent<Veltro::Tools::Ui::SafeAreaScaler>();
        scaler.ConformX = c.conformX;
        scaler.ConformY = c.conformY;
        rt.gameObject().SetActive(true);
        EXPECT_NEAR(rt.anchorMin().y, c.min.y, 1e-6) << "conformY " << c.conformY;
        EXPECT_NEAR(rt.anchorMax().y, c.max.y, 1e-6) << "conformY " << c.conformY;
        EXPECT_EQ(rt.anchorMin().x, c.min.x);
        EXPECT_EQ(rt.anchorMax().x, c.max.x);
        EXPECT_EQ(scaler.LastScreenSize, (Engine::Vector2Int{1000, 2000}));
    }
}

TEST_F(SafeAreaTest, WithoutARectTransformItReportsAndRemovesItsObject) {
    std::vector<std::string> errors;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    Engine::GameObject& plain = Engine::GameObject::Create("Plain");
    Engine::ObjectRef<Engine::GameObject> ref(&plain);
    plain.AddComponent<Veltro::Tools::Ui::SafeAreaScaler>();
    // The error is already there when AddComponent returns, but the object goes away only with the
    // step that follows, which the reference shows by turning false.
    EXPECT_THAT(errors, ElementsAre("Cannot apply safe area - no RectTransform found on Plain"));
    app->Step();
    EXPECT_FALSE(ref);
}

// One triangle with vertex alpha 128.
std::vector<UiVertex> Triangle() {
    std::vector<UiVertex> v(3);
    v[0].position = {0, 0};
    v[1].position = {100, 0};
    v[2].position = {0, 100};
    for (auto& x : v) x.color = Color32(255, 200, 100, 128);
    return v;
}

TEST(DoubleShadowTest, LayersComeInDrawingOrderWithTheirColours) {
    Veltro::Tools::Ui::DoubleShadow shadow;
    const std::vector<UiVertex> source = Triangle();
    const auto& out = shadow.DropShadowEffect(source);
    ASSERT_EQ(out.size(), 3u * 7u) << "five soft layers, the hard shadow, the graphic";
    // Soft layers: 8-bit alpha 64 of the shadow colour times the curve, times vertex alpha / 255.
    const float curve[] = {0.82f, 0.64f, 0.46f, 0.28f, 0.1f};
    // Both conversions cut the fraction off. For the first layer 64 * 0.82 = 52.48 gives 52, and
    // 128 * 52 / 255 gives 26; for the last, 6 and then 3. Rounding instead would break the
    // comparison.
    for (int layer = 0; layer < 5; ++layer) {
        // Each layer holds three vertices, and the second one starts at (100, 0), so its y is the
        // layer's offset alone and an unchanged x means no spread.
        const UiVertex& v = out[static_cast<std::size_t>(layer) * 3 + 1];
        const int alpha = static_cast<int>(64 * curve[layer]);
        EXPECT_EQ(v.color.a, 128 * alpha / 255) << "layer " << layer + 1;
        EXPECT_EQ(v.color.r, 0);
        EXPECT_FLOAT_EQ(v.position.y, -15.0f - 3.0f * (layer + 1)) << "18 to 30 units below the graphic";
        EXPECT_FLOAT_EQ(v.position.x, 100.0f);
    }
    // Five soft layers of three vertices fill 0 to 14, the hard shadow 15 to 17 and the graphic 18
    // to 20.
    const UiVertex& hard = out[15];
    EXPECT_EQ(hard.color, Color32(0, 0, 0, 128)) << "255 * 128 / 255";
    EXPECT_FLOAT_EQ(hard.position.y, -15.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[18 + i].color, source[i].color) << "the graphic on top, unchanged";
}

TEST(DoubleShadowTest, BufferLengthFollowsTheSettings) {
    Veltro::Tools::Ui::DoubleShadow shadow;
    const std::vector<UiVertex> source = Triangle();
    shadow.isShadowOn = false;
    const auto& hardOnly = shadow.DropShadowEffect(source);
    // Three vertices of hard shadow come first, then the three of the graphic from index 3.
    ASSERT_EQ(hardOnly.size(), 6u);
    EXPECT_FLOAT_EQ(hardOnly[0].position.y, -15.0f);
    EXPECT_EQ(hardOnly[3].position, source[0].position);
    shadow.isShadowOn = true;
    shadow.iterations = 2;
    shadow.shadowSpread = {10, 0};
    shadow.useGraphicAlpha = false;
    const auto& spread = shadow.DropShadowEffect(source);
    // Two soft layers, the hard shadow and the graphic make 4 * 3 vertices. Index 1 lies in the
    // first soft layer, with half the spread of 10 percent, and index 4 in the second, with all of
    // it.
    ASSERT_EQ(spread.size(), 12u);
    EXPECT_FLOAT_EQ(spread[4].position.x, 100 * 1.10f) << "the outer layer grows by the full spread";
    EXPECT_FLOAT_EQ(spread[1].position.x, 100 * 1.05f);
    EXPECT_EQ(spread[4].color.a, static_cast<int>(64 * 0.1f)) << "no vertex alpha applied";
}

using ShadowOnGraphicTest = WidgetFixture;

TEST_F(ShadowOnGraphicTest, RewritesTheGraphicsMeshWhileEnabled) {
    Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect("Label", &canvas->transform());
    auto& image = rt.gameObject().AddComponent<Engine::Ui::Image>();
    auto& shadow = rt.gameObject().AddComponent<Veltro::Tools::Ui::DoubleShadow>();
    Engine::Ui::UiBuildContext context;
    // The image alone gives six vertices; the default shadow turns them into seven layers, 42 in
    // all.
    EXPECT_EQ(image.UpdateMesh(context).size(), 6u * 7u);
    shadow.SetEnabled(false);
    EXPECT_EQ(image.UpdateMesh(context).size(), 6u);
}

using GradientRotatorTest = WidgetFixture;

TEST_F(GradientRotatorTest, WrapsTheAngleBelow360) {
    Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect("Back", &canvas->transform());
    rt.gameObject().AddComponent<Engine::Ui::Image>();
    auto& gradient = rt.gameObject().AddComponent<Engine::Ui::UiGradient>();
    auto& rotator = rt.gameObject().AddComponent<Veltro::Tools::Ui::GradientRotator>();
    rotator.gradient = &gradient;
    // Starting just under the limit makes the angle cross it during the run: 359.9 + 10 = 369.9,
    // which wraps to 9.9.
    rotator.angle = 359.9f;
    float largest = 0;
    for (int i = 0; i < 120; ++i) {
        app->Step();
        // Tracking the maximum catches an angle that reaches 360 for even a single frame, which
        // the final value would hide.
        largest = std::max(largest, rotator.angle);
    }
    EXPECT_LT(largest, 360.0f);
    EXPECT_NEAR(rotator.angle, 9.9f, 0.01f) << "one second at 10 degrees per second";
    EXPECT_FLOAT_EQ(gradient.angle(), rotator.angle);
}

using PointerEventsButtonTest = WidgetFixture;

TEST_F(PointerEventsButtonTest, ReportsPressAndReleaseAfterTheButton) {
    Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect("Button", &canvas->transform());
    auto& button = rt.gameObject().AddComponent<Veltro::Tools::Ui::PointerEventsButton>();
    std::vector<std::string> seen;
    // The text depends on the pressed state at the moment of the event, so it records whether the
    // button had already changed state.
    auto down = button.onDown.Subscribe([&] { seen.push_back(button.isPressed() ? "down, pressed" : "down"); });
    auto up = button.onUp.Subscribe([&] { seen.push_back(button.isPressed() ? "up, pressed" : "up"); });
    Engine::Ui::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
    EXPECT_THAT(seen, ElementsAre("down, pressed", "up")) << "the button's own handling comes first";
}

}  // namespace
