/*
 * Checks window drawing and event translation against a renderer made anew for each test. The
 * drawing test compares the letterbox with the output size, clears a frame to red, reads it back
 * and maps a window point into the drawing area. The event test pushes SDL events by hand and
 * expects Poll to return them translated through that same letterbox.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>

#include "platform/render/PlatformEvents.h"
#include "platform/render/RenderBackend.h"

namespace Engine {
namespace {

// Runs on the offscreen video driver; skipped where no window can be made.
class WindowRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            window = RenderBackend::CreateWindowRenderer("granulo test");
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
    }
    // Stays null when creation throws; the skip in SetUp keeps the test body from running, so
    // bodies use it unchecked.
    std::unique_ptr<IWindowRenderer> window;
};

TEST_F(WindowRenderer, DrawsIntoALetterboxedArea) {
    const Letterbox box = window->GetLetterbox();
    EXPECT_EQ(window->OutputSize(), Vector2Int(box.area.width, box.area.height));
    EXPECT_NEAR(static_cast<float>(box.area.width) / box.area.height, 1242.0f / 2688.0f, 0.01f);
    window->BeginFrame(Color(1, 0, 0, 1));
    // Read before Present, since a back buffer's contents are not guaranteed afterwards.
    const Image img = window->ReadPixels();
    window->Present();
    ASSERT_EQ(img.width, box.area.width);
    EXPECT_EQ(img.At(img.width / 2, img.height / 2), Color32(255, 0, 0, 255));
    const Vector2 corner = window->WindowToDrawing(
        {static_cast<float>(box.area.x) / box.pixelsPerPoint, static_cast<float>(box.area.y) / box.pixelsPerPoint});
    EXPECT_NEAR(corner.x, 0.0f, 0.01f);
    EXPECT_NEAR(corner.y, 0.0f, 0.01f);
}

TEST_F(WindowRenderer, EventsArriveInDrawingAreaPixels) {
    PlatformEvents events(window.get());
    events.Poll();  // drain start-up events

    const Letterbox box = window->GetLetterbox();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    // SDL copies the event into its queue, so e can be changed and pushed again.
    SDL_PushEvent(&e);
    e.button.which = SDL_TOUCH_MOUSEID;  // synthesised from touch: dropped
    SDL_PushEvent(&e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    const auto polled = events.Poll();
    ASSERT_EQ(polled.size(), 3u);
    EXPECT_EQ(polled[0].type, PlatformEventType::MouseDown);
    EXPECT_EQ(polled[0].button, 1);
    // Points are scaled to pixels first, then shifted by the area's origin: at 2 pixels per point
    // and area.x 5, x 10 becomes 15.
    EXPECT_FLOAT_EQ(polled[0].position.x, 10 * box.pixelsPerPoint - box.area.x);
    EXPECT_FLOAT_EQ(polled[0].position.y, 20 * box.pixelsPerPoint - box.area.y);
    EXPECT_EQ(polled[1].type, PlatformEventType::KeyDown);
    EXPECT_EQ(polled[1].Key(), "Escape");
    EXPECT_EQ(polled[2].type, PlatformEventType::Quit);
    EXPECT_TRUE(events.Poll().empty());
}

}  // namespace
}  // namespace Engine
