#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Event.h"

namespace Engine {

// Application-wide flags and notifications. The running App reads the flags and
// raises the events; components also get OnApplicationPause/Focus/Quit.
class Application {
public:
    static bool runInBackground();
    static void SetRunInBackground(bool value);
    // Frames per second the real clock paces to; 0 or less: as fast as the backend presents.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static bool isFocused();
    static bool isPaused();

    // The seed of this run's random sources (given with --seed or drawn from the clock).
    static std::uint32_t randomSeed();
    static void SetRandomSeed(std::uint32_t seed);

    // Asks the running App to stop after the current frame.
    static void Quit();

    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();
    static Event<>& quitting();

    // Wiring for the App.
    static void SetQuitHandler(std::function<void()> handler);
    static void SetFocusedFlag(bool focused);
    static void SetPausedFlag(bool paused);
    // Back to defaults (tests).
    static void Reset();
};

}  // namespace Engine
