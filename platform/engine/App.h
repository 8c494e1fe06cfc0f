#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/PlayerLoop.h"

namespace Engine {

class World;

struct AppOptions {
    // Simulated clock: every frame lasts frameSeconds (headless runs, tests).
    // Otherwise the real clock, paced to Application::targetFrameRate().
    bool simulatedClock = true;
    double frameSeconds = 1.0 / 120.0;
    // Output size in pixels, read at the start of each frame into Screen (none: keep).
    std::function<Vector2Int()> screenSize;
};

// Owns the player loop and the world and runs frames:
// Input; fixed steps from an accumulator; Update; LateUpdate; Render;
// destruction of objects marked for it; EndOfFrame.
class App {
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    PlayerLoop& Loop() { return loop_; }
    World& GetWorld() { return *world_; }

    // One frame.
    void Step();
    void RunFrames(std::int64_t count);
    // Frames until Quit (or maxFrames when positive).
    void Run(std::int64_t maxFrames = 0);
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    std::int64_t FramesRun() const { return frames_; }

    // From the backend's window events.
    void SetFocused(bool focused);
    void SetPaused(bool paused);
    // OnApplicationQuit and Application::quitting, then every scene destroyed. Once.
    void Shutdown();

private:
    double NextFrameSeconds();

    AppOptions options_;
    PlayerLoop loop_;
    std::unique_ptr<World> world_;
    double fixedAccumulator_ = 0.0;
    double realtime_ = 0.0;
    std::int64_t lastTicks_ = 0;
    std::int64_t startTicks_ = 0;
    std::int64_t frames_ = 0;
    bool quit_ = false;
    bool shutDown_ = false;
};

}  // namespace Engine
