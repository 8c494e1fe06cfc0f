/*
 * Renders the shop's sand preview off screen over a background gradient and compares the pixels
 * with a stored reference image. A canvas holds the backdrop and the preview view; selecting a
 * skin starts the simulation, a fixed number of frames lets sand pile up, and one explicit draw
 * fills the renderer that is then read back. The picture depends on the random seed and the
 * simulated frame length set by the base fixture, so changing either one changes the image.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/shop/views/SandSkinView.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"
#include "tests/game/shop/views/PreviewTestSupport.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace Veltro::Granulo::PreviewTesting {
namespace {

constexpr int Width = 360, Height = 640;

class PreviewScreenshot : public PreviewFixture {
protected:
    // The base constructor resets the screen, so the size has to be set here, after it has run.
    PreviewScreenshot() { Engine::Screen::SetSize(Width, Height); }
    // Declared ahead of fonts and ui, which take a reference to it while they are constructed.
    std::shared_ptr<Engine::IRenderer> output{Engine::RenderBackend::CreateHeadlessRenderer(Width, Height)};
    Engine::FontLibrary fonts{*output};
    Engine::SpriteRegistry sprites;
    Engine::Ui::UiRenderer ui{*output, fonts, sprites};
};

TEST_F(PreviewScreenshot, LiveSandPreviewMatchesTheReference) {
    Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
    canvas.AddComponent<Engine::Ui::Canvas>();
    Engine::Ui::RectTransform& backdrop = Engine::Ui::CreateRect("Backdrop", &canvas.transform());
    backdrop.Stretch();
    backdrop.gameObject().AddComponent<Engine::Ui::Image>();
    auto& gradient = backdrop.gameObject().AddComponent<Engine::Ui::UiGradient>();
    gradient.SetColor1(backSettings->GetValue("dusk").colorBack1);
    gradient.SetColor2(backSettings->GetValue("dusk").colorBack2);
    gradient.SetAngle(90);

    Engine::Ui::RectTransform& frame = Engine::Ui::CreateRect("SandSkinView", &canvas.transform());
    frame.SetSizeDelta({1000, 1500});
    // Kept inactive until the view has its parameters, picture and services, so it does not wake
    // half set up.
    frame.gameObject().SetActive(false);
    auto& image = frame.gameObject().AddComponent<Engine::Ui::RawImage>();
    auto& view = frame.gameObject().AddComponent<SandSkinView>();
    view.fieldParameters = previewParameters;
    view.picture = &image;
    view.Construct(shop, bus, updater, spawner, sand, pool, output,
                   std::make_shared<CellAnimationSettings>(LoadCellAnimationSettings("Settings/Granulo")),
                   Engine::Di::Optional<PauseController>{});
    frame.gameObject().SetActive(true);
    Select("blue");
    // 70 frames of 0.1 s give 7 simulated seconds of falling sand.
    Frames(70);

    // The tolerance below lets 0.2 % of the 360 x 640 pixels, about 460 of 230400, differ by more
    // than 12.
    output->BeginFrame(Engine::Color::black());
    ui.Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        output->ReadPixels(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/game/shop/views/reference/sand_preview.png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002));
}

}  // namespace
}  // namespace Veltro::Granulo::PreviewTesting
