#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/UiRenderer.h"

namespace WindowTest {
namespace {

constexpr int Width = 621, Height = 1344;

class WindowScreenshot : public WindowFixture {
protected:
    WindowScreenshot() : WindowFixture(Width, Height) {
        sprites.AddProceduralSprites(128);
        // A game-like backdrop behind the windows.
        Engine::Ui::RectTransform& back = Engine::Ui::CreateRect("Background", &root->transform());
        back.Stretch();
        back.SetAsFirstSibling();
        back.gameObject().AddComponent<Engine::Ui::Image>();
        auto& gradient = back.gameObject().AddComponent<Engine::Ui::UiGradient>();
        gradient.SetColor1({0.07f, 0.09f, 0.2f, 1});
        gradient.SetColor2({0.2f, 0.33f, 0.52f, 1});
        gradient.SetAngle(90);
        const Engine::SpriteRegistry* registry = &sprites;
        Engine::Templates::Register("Windows/SampleCard", [registry](Engine::Transform* parent) -> Engine::GameObject& {
            return BuildSampleCard(parent, registry);
        });
        MakeCreator({Orvane::Ui::WindowTemplate::Of<SampleWindow>("Windows/SampleCard")});
    }

    void ExpectMatches(const char* name) {
        renderer->BeginFrame(Engine::Color::black());
        ui.Draw();
        const Engine::Image actual = renderer->ReadPixels();
        const std::string reference =
            std::string(GRANULO_SOURCE_DIR) + "/tests/framework/ui/reference/" + name + ".png";
        if (std::getenv("GRANULO_UPDATE_REFERENCE")) actual.SavePng(reference);
        ASSERT_TRUE(std::filesystem::exists(reference)) << "no reference; run with GRANULO_UPDATE_REFERENCE=1";
        const Engine::Image expected = Engine::Image::LoadPng(reference);
        ASSERT_EQ(actual.width, expected.width);
        ASSERT_EQ(actual.height, expected.height);
        std::size_t off = 0;
        double total = 0;
        for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
            const Engine::Color32 a = actual.pixels[i], b = expected.pixels[i];
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            off += d > 12 ? 1 : 0;
        }
        const double offShare = static_cast<double>(off) / actual.pixels.size();
        const double mean = total / actual.pixels.size();
        if (offShare > 0.002 || mean > 0.5) {
            const auto dir = std::filesystem::temp_directory_path() / "granulo_windows";
            std::filesystem::create_directories(dir);
            const auto path = dir / (std::string(name) + "_actual.png");
            actual.SavePng(path.string());
            ADD_FAILURE() << name << " differs: " << offShare * 100 << "% of pixels, mean " << mean
                          << "; actual written to " << path.string();
        }
    }

    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::SpriteRegistry sprites;
    Engine::Ui::UiRenderer ui{*renderer, fonts, sprites};
};

TEST_F(WindowScreenshot, SampleWindowMidOpeningAndOpen) {
    creator->CreateWindow<SampleWindow>();
    AdvanceTo(0.35);
    ExpectMatches("sample_window_opening");
    AdvanceTo(0.6);
    ExpectMatches("sample_window_open");
}

}  // namespace
}  // namespace WindowTest
