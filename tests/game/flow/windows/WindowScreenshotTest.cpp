/*
 * Compares the flow windows, drawn without a display, with stored reference pictures. Each test
 * fixes the balances and switches that show in the picture, opens the window, lets one simulated
 * second pass and then draws a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/UiRenderer.h"
#include "tests/game/flow/windows/WindowsTestSupport.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace Veltro::Granulo::WindowsTest {
namespace {

class WindowScreenshot : public WindowsFixture {
protected:
    WindowScreenshot() { AddPopupAndBridge(); }

    // Up to 0.2 % of the pixels may differ by more than 12: of 621 x 1344 = 834,624 that is 1,669.
    void ExpectMatches(const char* name) {
        renderer->BeginFrame(Engine::Color::black());
        ui.Draw();
        ::Granulo::Testing::ExpectMatchesReference(
            renderer->ReadPixels(),
            std::string(GRANULO_SOURCE_DIR) + "/tests/game/flow/windows/reference/" + name + ".png",
            ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002));
    }

    // Keep this order: fonts is built on the renderer, and ui on both.
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::Ui::UiRenderer ui{*renderer, fonts, *sprites};
};

TEST_F(WindowScreenshot, HomeWindow) {
    LivesConfig::Config->hasLives = true;
    CoinConfig::Config->hasIAPBasedCoins = true;
    EconomyConfig::Config->survivalPrice = 30;
    levels[0]->current = 12;
    // Comes on top of the opening 100, so the picture shows 1250 coins.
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
