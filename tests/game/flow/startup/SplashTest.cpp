/*
 * Tests the splash screens: how they register with their provider, how they show and hide, and how
 * the standard one looks. The fixture sets a fixed screen size, a canvas and a container that
 * offers one splash provider for both registering and reading. Tests put a splash under the
 * canvas, inject it, and fetch it back through that provider as the game would. One variant
 * shrinks into a play button over time, and another test draws the splash off screen and compares
 * it with a stored image.
 */
#include <gtest/gtest.h>

#include <string>

#include "StartupTestSupport.h"
#include "framework/core/Injection.h"
#include "framework/utils/Provider.h"
#include "game/flow/startup/Splash.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace Veltro::Granulo::StartupTest {
namespace {

using Engine::Ui::RectTransform;
using Splashes = Orvane::Utils::Provider<ISplash>;

// Used for both the screen and the headless renderer, so layout and pixels share one size with the
// reference image.
constexpr int Width = 621, Height = 1344;

class SplashFixture : public AppFixture {
protected:
    SplashFixture() {
        Engine::Screen::SetSize(Width, Height);
        Engine::SceneManager::CreateScene("Game");
        // One object stands behind both interfaces, so what a splash registers can be read
        // straight from the splashes field.
        container.Bind<Orvane::Utils::IProvider<ISplash>, Orvane::Utils::IRegistry<ISplash>>().FromInstance(splashes);
        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        parent = &canvas.transform();
    }
    // The screen size is global state and would otherwise carry over into later tests.
    ~SplashFixture() override { Engine::Screen::Reset(); }

    Engine::Di::Container container{"Project"};
    std::shared_ptr<Splashes> splashes = std::make_shared<Splashes>();
    Engine::Transform* parent = nullptr;
};

TEST_F(SplashFixture, SimpleSplashRegistersWhenItWakesAndShowsAndHidesAtOnce) {
    // Built without sprites, since this test looks only at registration and visibility.
    Engine::Templates::Register("Splash", [](Engine::Transform* p) -> Engine::GameObject& { return BuildSplash(p, nullptr); });
    // The callback injects the new tree during instantiation, which gives the splash the registry
    // it needs to register itself.
    Engine::GameObject& root = Engine::Templates::Instantiate(
        "Splash", parent, [this](Engine::GameObject& tree) { Orvane::Core::InjectTree(container, tree); });
    ISplash* splash = splashes->Instance();
    ASSERT_NE(splash, nullptr);

    EXPECT_TRUE(splash->Show().IsCompleted());
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(splash->Remove().IsCompleted());
    EXPECT_FALSE(root.activeSelf());
}

// A full-screen splash over a play button at the lower part of the screen.
class IntoButton : public SplashFixture {
protected:
    IntoButton() {
        RectTransform& button = Engine::Ui::CreateRect("PlayButton", parent);
        // Both anchors sit at the bottom centre, so the size delta is the button's actual size,
        // 700 by 220, and the position is measured up from the bottom edge.
        button.SetAnchors({0.5f, 0}, {0.5f, 0});
        button.SetAnchoredPosition({0, 600});
        button.SetSizeDelta({700, 220});

        RectTransform& rect = Engine::Ui::CreateRect("Splash", parent);
        // Kept inactive while it is put together, so the splash does not wake before its fields
        // and its registry are set. Activating it at the end is what makes it register.
        rect.gameObject().SetActive(false);
        rect.Stretch();
        back = &rect.gameObject().AddComponent<Engine::Ui::Image>();
        RectTransform& label = Engine::Ui::CreateRect("PlayLabel", &rect);
        // Starts hidden, so the test can see removal turn it on.
        label.gameObject().SetActive(false);
        RectTransform& spinner = Engine::Ui::CreateRect("Loader", &rect);
        buttonSprite = std::make_shared<Engine::Sprite>();

        auto& splash = rect.gameObject().AddComponent<IntoButtonSplash>();
        IntoButtonSplash::Fields fields;
        fields.target = &button;
        fields.loader = &spinner.gameObject();
        fields.targetSprite = buttonSprite;
        fields.backImage = back;
        fields.playLabel = &label.gameObject();
        splash.SetFields(fields);
        Orvane::Core::InjectTree(container, rect.gameObject());
        rect.gameObject().SetActive(true);

        self = &rect;
        target = &button;
        // The local label hides the member of the same name, hence the explicit this.
        this->label = &label.gameObject();
        loader = &spinner.gameObject();
    }

    RectTransform* self = nullptr;
    RectTransform* target = nullptr;
    Engine::GameObject* label = nullptr;
    Engine::GameObject* loader = nullptr;
    Engine::Ui::Image* back = nullptr;
    std::shared_ptr<Engine::Sprite> buttonSprite;
};

TEST_F(IntoButton, RemovalShrinksIntoTheButtonInThreeTenthsOfASecond) {
    ISplash* splash = splashes->Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->Show().IsCompleted());
    Frames(1);

    // Measured before removal starts, as the reference for the check that re-anchoring alone does
    // not resize the splash.
    const float fullWidth = self->rect().width;
    auto removal = splash->Remove();
    // The label, spinner and sprite change within the Remove call itself, before any frame passes.
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(loader->activeSelf());
    EXPECT_EQ(back->sprite(), buttonSprite);
    EXPECT_EQ(self->rect().width, fullWidth) << "keeps its size while re-anchored";

    // The two steps bracket the 0.3 s duration: still running at 0.25 s, finished at 0.31 s.
    Advance(0.25);
    EXPECT_FALSE(removal.IsCompleted());
    EXPECT_TRUE(self->gameObject().activeSelf());
    Advance(0.06);
    ASSERT_TRUE(removal.IsCompletedSuccessfully());
    EXPECT_FALSE(self->gameObject().activeSelf());
    // The hidden splash must have ended on the button's size and height on screen. Half a unit is
    // allowed for float rounding.
    EXPECT_NEAR(self->rect().width, target->rect().width, 0.5f);
    EXPECT_NEAR(self->rect().height, target->rect().height, 0.5f);
    EXPECT_NEAR(self->position().y, target->position().y, 0.5f);
}

TEST_F(SplashFixture, SplashLooksAsItsReference) {
    auto renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::SpriteRegistry sprites;
    sprites.AddProceduralSprites(128);
    Engine::Ui::UiRenderer ui{*renderer, fonts, sprites};
    // Gets the real sprite registry here, because the picture is what is tested.
    BuildSplash(parent, &sprites);
    // Lets the new objects go through their frame updates before they are drawn.
    Frames(2);

    // The frame is cleared to black first, so uncovered areas are the same in each run. Of 621 *
    // 1344 = 834,624 pixels, a share of 0.002 lets about 1,669 differ beyond the threshold of 12.
    renderer->BeginFrame(Engine::Color::black());
    ui.Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        renderer->ReadPixels(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/game/flow/startup/reference/splash.png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002));
}

}  // namespace
}  // namespace Veltro::Granulo::StartupTest
