/*
 * Renders the styled sample window offscreen and compares the pixels with stored reference images.
 * The fixture puts a gradient behind the windows and registers the card as a template, and the
 * test steps the clock to a moment, draws and compares. Simulated time makes the animation stand
 * at the same point on each run.
 */
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace WindowTest {
namespace {

// Half of the fixture's default 1242 x 2688 on both axes, so the shape of the screen is the same.
constexpr int Width = 621, Height = 1344;

class WindowScreenshot : public WindowFixture {
protected:
    WindowScreenshot() : WindowFixture(Width, Height) {
        sprites.AddProceduralSprites(128);
        // A game-like backdrop behind the windows.
        Engine::Ui::RectTransform& back = Engine::Ui::CreateRect("Background", &root->transform());
        back.Stretch();
        // First among the siblings, so the windows created later are drawn over it.
        back.SetAsFirstSibling();
        back.gameObject().AddComponent<Engine::Ui::Image>();
        auto& gradient = back.gameObject().AddComponent<Engine::Ui::UiGradient>();
        gradient.SetColor1({0.07f, 0.09f, 0.2f, 1});
        gradient.SetColor2({0.2f, 0.33f, 0.52f, 1});
        gradient.SetAngle(90);
        // The template function runs after this constructor has returned, so it keeps a copy of
        // this pointer to the member and no reference to the local.
        const Engine::SpriteRegistry* registry = &sprites;
        Engine::Templates::Register("Windows/SampleCard", [registry](Engine::Transform* parent) -> Engine::GameObject& {
            return BuildSampleCard(parent, registry);
        });
        MakeCreator({Orvane::Ui::WindowTemplate::Of<SampleWindow>("Windows/SampleCard")});
    }

    // The name selects the PNG in the reference folder. A pixel counts as different above a
    // difference of 12, and a share of 0.002 of 621 x 1344 pixels allows about 1669 of them.
    void ExpectMatches(const char* name) {
        renderer->BeginFrame(Engine::Color::black());
        ui.Draw();
        Granulo::Testing::ExpectMatchesReference(
            renderer->ReadPixels(),
            std::string(GRANULO_SOURCE_DIR) + "/tests/framework/ui/reference/" + name + ".png",
            Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002)
                .MaxMeanLargestChannel(0.5));
    }

    // Declaration order matters: the fonts are built from the renderer, and the UI renderer from
    // the renderer, fonts and sprites.
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::SpriteRegistry sprites;
    Engine::Ui::UiRenderer ui{*renderer, fonts, sprites};
};

TEST_F(WindowScreenshot, SampleWindowMidOpeningAndOpen) {
    creator->CreateWindow<SampleWindow>();
    // 0.35 s falls in the middle of the fade-in, and 0.6 s is past its end at 0.5 s.
    AdvanceTo(0.35);
    ExpectMatches("sample_window_opening");
    AdvanceTo(0.6);
    ExpectMatches("sample_window_open");
}

}  // namespace
}  // namespace WindowTest
