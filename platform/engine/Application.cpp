/*
 * Keeps application-wide state behind static accessors: one struct for the flags, seed and quit
 * handler, and a separate static event for each notification. The setters only store values;
 * raising the matching event is left to the caller, as App does after it changes a flag.
 */
#include "platform/engine/Application.h"

namespace Engine {
namespace {

struct ApplicationState {
    bool runInBackground = false;
    int targetFrameRate = -1;
    bool focused = true;
    bool paused = false;
    std::uint32_t seed = 0;
    std::function<void()> quit;
};

// Built on first use, so it exists whichever static initialiser calls first.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool value) { State().runInBackground = value; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::isFocused() { return State().focused; }
bool Application::isPaused() { return State().paused; }
std::uint32_t Application::randomSeed() { return State().seed; }
void Application::SetRandomSeed(std::uint32_t seed) { State().seed = seed; }

// Does nothing while no handler is set, which is the case after an App is destroyed.
void Application::Quit() {
    if (State().quit) State().quit();
}

Event<bool>& Application::focusChanged() {
    static Event<bool> e;
    return e;
}
Event<bool>& Application::pauseChanged() {
    static Event<bool> e;
    return e;
}
Event<>& Application::quitting() {
    static Event<> e;
    return e;
}

void Application::SetQuitHandler(std::function<void()> handler) { State().quit = std::move(handler); }
void Application::SetFocusedFlag(bool focused) { State().focused = focused; }
void Application::SetPausedFlag(bool paused) { State().paused = paused; }
// This drops the quit handler too, but event subscribers stay, since the events live outside the
// struct.
void Application::Reset() { State() = ApplicationState{}; }

}  // namespace Engine
