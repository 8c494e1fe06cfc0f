#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

namespace Veltro::Granulo::PreviewTesting {
namespace {

constexpr int Width = 360, Height = 640;

class PreviewScreenshot : public PreviewFixture {
protected:
    PreviewScreenshot() { Engine::Screen::SetSize(Width, Height); }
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
    Frames(70);

    output->BeginFrame(Engine::Color::black());
    ui.Draw();
    const Engine::Image actual = output->ReadPixels();
    const std::string reference = std::string(GRANULO_SOURCE_DIR) + "/tests/game/shop/views/reference/sand_preview.png";
    if (std::getenv("GRANULO_UPDATE_REFERENCE")) actual.SavePng(reference);
    ASSERT_TRUE(std::filesystem::exists(reference)) << "no reference; run with GRANULO_UPDATE_REFERENCE=1";
    const Engine::Image expected = Engine::Image::LoadPng(reference);
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    std::size_t off = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const Engine::Color32 a = actual.pixels[i], b = expected.pixels[i];
        off += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 12 ? 1 : 0;
    }
    if (static_cast<double>(off) / actual.pixels.size() > 0.002) {
        const auto out = std::filesystem::temp_directory_path() / "granulo_sand_preview_actual.png";
        actual.SavePng(out.string());
        ADD_FAILURE() << off << " pixels differ; actual image written to " << out;
    }
}

}  // namespace
}  // namespace Veltro::Granulo::PreviewTesting
