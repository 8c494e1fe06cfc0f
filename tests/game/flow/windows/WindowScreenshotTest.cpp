#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/UiRenderer.h"
#include "tests/game/flow/windows/WindowsTestSupport.h"

namespace Veltro::Granulo::WindowsTest {
namespace {

class WindowScreenshot : public WindowsFixture {
protected:
    WindowScreenshot() { AddPopupAndBridge(); }

    void ExpectMatches(const char* name) {
        renderer->BeginFrame(Engine::Color::black());
        ui.Draw();
        const Engine::Image actual = renderer->ReadPixels();
        const std::string reference =
            std::string(GRANULO_SOURCE_DIR) + "/tests/game/flow/windows/reference/" + name + ".png";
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

    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::Ui::UiRenderer ui{*renderer, fonts, *sprites};
};

TEST_F(WindowScreenshot, HomeWindow) {
    LivesConfig::Config->hasLives = true;
    EconomyConfig::Config->survivalPrice = 30;
    levels[0]->current = 12;
    wallet->Add(Money("Coin", 1150), "setup");
    Open<HomeWindow>();
    Advance(1.0);
    ExpectMatches("home_window");
}

TEST_F(WindowScreenshot, LevelCompletingWindow) {
    CoinConfig::Config->hasIAPBasedCoins = true;
    CoinConfig::Config->coinsPerLevel = 25;
    Open<LevelCompletingWindow>();
    Advance(1.0);
    ExpectMatches("level_completing_window");
}

TEST_F(WindowScreenshot, LevelFailingWindow) {
    Open<LevelFailingWindow>();
    Advance(1.0);
    ExpectMatches("level_failing_window");
}

}  // namespace
}  // namespace Veltro::Granulo::WindowsTest
