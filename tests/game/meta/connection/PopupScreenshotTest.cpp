/*
 * Draws the open connection popup without a window and compares the pixels with a stored picture.
 * The fixture adds a canvas, sprites and a renderer to the connection fixture, and the test
 * builds, injects and opens the popup before drawing.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConnectionTestSupport.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/screenshot/ReferenceImage.h"
#include "tests/support/ui/WindowCanvas.h"

namespace Veltro::Granulo::ConnectionTest {
namespace {

constexpr int Width = 621, Height = 1344;

class PopupScreenshot : public ConnectionFixture {
protected:
    // The base constructor has already reset the screen, so the size set here stays. It equals the
    // renderer's size, so layout and picture agree.
    PopupScreenshot() {
        Engine::Screen::SetSize(Width, Height);
        sprites.AddProceduralSprites(128);
        const ::Granulo::Testing::WindowCanvas built = ::Granulo::Testing::BuildWindowCanvas(false);
        Engine::GameObject& canvas = *built.canvas;
        parent = &canvas.transform();
    }

    // A pixel counts as different above 12, and a share of 0.002 may differ: of 621 x 1344 =
    // 834624 pixels, that is at most 1669.
    void ExpectMatches(const char* name) {
        renderer->BeginFrame(Engine::Color::black());
        ui.Draw();
        ::Granulo::Testing::ExpectMatchesReference(
            renderer->ReadPixels(),
            std::string(GRANULO_SOURCE_DIR) + "/tests/game/meta/connection/reference/" + name + ".png",
            ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002));
    }

    Engine::Transform* parent = nullptr;
    // Declaration order matters from here on: fonts needs the renderer, and ui needs all three
    // members before it.
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::SpriteRegistry sprites;
    Engine::Ui::UiRenderer ui{*renderer, fonts, sprites};
};

TEST_F(PopupScreenshot, OfflinePopupShown) {
    // Built directly rather than through InstantiatePopup, because the registered template passes
    // no sprites and this picture needs them.
    Engine::GameObject& root = BuildCheckConnectionPopup(parent, &sprites);
    Orvane::Core::InjectTree(container, root);
    app->Step();
    auto* popup = root.GetComponent<CheckConnectionPopup>();
    popup->Open();
    app->Step();
    ExpectMatches("connection_popup");
}

}  // namespace
}  // namespace Veltro::Granulo::ConnectionTest
