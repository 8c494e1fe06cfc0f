#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

namespace Veltro::Granulo::ConnectionTest {
namespace {

constexpr int Width = 621, Height = 1344;

class PopupScreenshot : public ConnectionFixture {
protected:
    PopupScreenshot() {
        Engine::Screen::SetSize(Width, Height);
        sprites.AddProceduralSprites(128);
        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        Engine::Ui::RectTransform& back = Engine::Ui::CreateRect("Background", &canvas.transform());
        back.Stretch();
        back.gameObject().AddComponent<Engine::Ui::Image>();
        auto& gradient = back.gameObject().AddComponent<Engine::Ui::UiGradient>();
        gradient.SetColor1({0.07f, 0.09f, 0.2f, 1});
        gradient.SetColor2({0.2f, 0.33f, 0.52f, 1});
        gradient.SetAngle(90);
        parent = &canvas.transform();
    }

    void ExpectMatches(const char* name) {
        renderer->BeginFrame(Engine::Color::black());
        ui.Draw();
        const Engine::Image actual = renderer->ReadPixels();
        const std::string reference =
            std::string(GRANULO_SOURCE_DIR) + "/tests/game/meta/connection/reference/" + name + ".png";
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
        EXPECT_LE(static_cast<double>(off) / actual.pixels.size(), 0.002) << name << " differs from its reference";
    }

    Engine::Transform* parent = nullptr;
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::SpriteRegistry sprites;
    Engine::Ui::UiRenderer ui{*renderer, fonts, sprites};
};

TEST_F(PopupScreenshot, OfflinePopupShown) {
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
