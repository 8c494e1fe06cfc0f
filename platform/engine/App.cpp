/*
 * Drives the frames. Each step makes this object's world and loop current, advances Time and then
 * runs the loop phases in order. The constructor publishes the loop, builds the world on it and
 * points Application's quit handler here; the destructor shuts down and frees the world before
 * clearing that handler. Quitting only sets a flag, which the run loops read between frames.
 */
#include "platform/engine/App.h"

#include <chrono>
#include <thread>

#include "platform/core/Time.h"
#include "platform/engine/Application.h"
#include "platform/screen/Screen.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

std::int64_t NowTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Guards against the accumulated rounding of float frame lengths.
constexpr double FixedEpsilon = 1e-6;

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    Time::Reset();
    Application::SetFocusedFlag(true);
    Application::SetPausedFlag(false);
    PlayerLoop::SetCurrent(&loop_);
    world_ = std::make_unique<World>(loop_);
    World::SetCurrent(world_.get());
    Application::SetQuitHandler([this] { Quit(); });
    startTicks_ = lastTicks_ = NowTicks();
}

App::~App() {
    Shutdown();
    world_.reset();
    Application::SetQuitHandler({});
    if (PlayerLoop::Current() == &loop_) PlayerLoop::SetCurrent(nullptr);
    Time::Reset();
}

double App::NextFrameSeconds() {
    if (options_.simulatedClock) {
        realtime_ += options_.frameSeconds;
        return options_.frameSeconds;
    }
    const int fps = Application::targetFrameRate();
    if (fps > 0 && frames_ > 0) {
        // The wait counts from the previous frame's time stamp, so work already done shortens it:
        // at 50 fps, due is 20,000,000 ns after lastTicks_.
        const std::int64_t due = lastTicks_ + 1'000'000'000LL / fps;
        const std::int64_t now = NowTicks();
        if (due > now) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
    }
    const std::int64_t now = NowTicks();
    // The first frame lasts 0 s, so the time between construction and the first step does not
    // enter as frame time.
    const double seconds = frames_ > 0 ? static_cast<double>(now - lastTicks_) * 1e-9 : 0.0;
    lastTicks_ = now;
    realtime_ = static_cast<double>(now - startTicks_) * 1e-9;
    return seconds;
}

void App::Step() {
    World::SetCurrent(world_.get());
    PlayerLoop::SetCurrent(&loop_);
    if (options_.screenSize) {
        const Vector2Int size = options_.screenSize();
        Screen::SetSize(size.x, size.y);
    }
    const double seconds = NextFrameSeconds();
    Time::BeginFrame(seconds, realtime_);
    loop_.Run(LoopPhase::Input);

    fixedAccumulator_ += Time::deltaTime();
    const double fixedStep = Time::fixedDeltaTime();
    // With a step of 0.02, an accumulator of 0.05 runs two steps and carries about 0.01 over. The
    // epsilon lets 0.0199999 count as a full step, which leaves a tiny negative rest that is
    // cleared below.
    while (fixedAccumulator_ + FixedEpsilon >= fixedStep) {
        fixedAccumulator_ -= fixedStep;
        Time::BeginFixedStep();
        loop_.Run(LoopPhase::FixedUpdate);
        Time::EndFixedStep();
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;

    loop_.Run(LoopPhase::Update);
    loop_.Run(LoopPhase::LateUpdate);
    loop_.Run(LoopPhase::Render);
    world_->DestroyPending();
    loop_.Run(LoopPhase::EndOfFrame);
    ++frames_;
}

void App::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !quit_; ++i) Step();
}

// The limit is compared with the total in frames_, earlier frames included: after 10 frames,
// Run(15) steps 5 more.
void App::Run(std::int64_t maxFrames) {
    while (!quit_ && (maxFrames <= 0 || frames_ < maxFrames)) Step();
}

void App::SetFocused(bool focused) {
    // A repeated report raises nothing. The flag changes before the callbacks, so they already
    // read the new state.
    if (Application::isFocused() == focused) return;
    Application::SetFocusedFlag(focused);
    world_->BroadcastFocus(focused);
    Application::focusChanged().Invoke(focused);
}

void App::SetPaused(bool paused) {
    if (Application::isPaused() == paused) return;
    Application::SetPausedFlag(paused);
    world_->BroadcastPause(paused);
    Application::pauseChanged().Invoke(paused);
}

void App::Shutdown() {
    if (shutDown_) return;
    // Set before the callbacks, so a nested call or the destructor's later one returns at once.
    shutDown_ = true;
    World::SetCurrent(world_.get());
    PlayerLoop::SetCurrent(&loop_);
    world_->BroadcastQuit();
    Application::quitting().Invoke();
    world_->Clear();
}

}  // namespace Engine
