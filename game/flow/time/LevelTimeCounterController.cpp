/*
 * Drives two time counters from level signals, touches and application events. The total counter
 * is initialised with the controller, the play counter at each level start, after which a touch
 * resumes it and sets a new deadline. A polling routine shares that deadline through a small state
 * object and pauses the play counter when it passes. The end of the level drops the touch
 * subscription.
 */
#include "game/flow/time/LevelTimeCounterController.h"

#include "framework/input/IInputProvider.h"
#include "framework/utils/ApplicationEventsTracker.h"
#include "framework/utils/CoroutineProvider.h"
#include "game/flow/signals/LevelSignals.h"
#include "platform/core/Time.h"

namespace Veltro::LevelBased {

namespace {

// One routine for the whole run: it pauses the counter once the deadline passes, so a
// touch only moves the deadline.
Engine::Routine WatchAbsence(std::shared_ptr<Tools::ITimeCounter> counter,
                             std::shared_ptr<LevelTimeCounterController::AbsenceWatch> watch) {
    // Clears the flag however the routine ends, so the next restart can start a new one.
    struct Watching {
        LevelTimeCounterController::AbsenceWatch& watch;
        ~Watching() { watch.watching = false; }
    } watching{*watch};
    watch->watching = true;
    for (;;) {
        co_yield Engine::WaitForNextFrame{};
        if (watch->armed && Engine::Time::time() >= watch->deadline) {
            // Disarmed so that one absence pauses the counter once, not on every later frame.
            watch->armed = false;
            counter->Pause();
        }
    }
}

}  // namespace

LevelTimeCounterController::LevelTimeCounterController(
    std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<Tools::ITimeCounter> gamePlayTimeCounter,
    std::shared_ptr<Tools::ITimeCounter> totalTimeCounter, std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
    std::shared_ptr<Orvane::Utils::ICoroutineProvider> coroutineProvider,
    std::shared_ptr<Orvane::Utils::IApplicationEventsTracker> applicationEvents)
    : signalBus_(std::move(signalBus)),
      gamePlayTimeCounter_(std::move(gamePlayTimeCounter)),
      totalTimeCounter_(std::move(totalTimeCounter)),
      inputProvider_(std::move(inputProvider)),
      coroutineProvider_(std::move(coroutineProvider)),
      applicationEvents_(std::move(applicationEvents)) {}

void LevelTimeCounterController::Initialize() {
    levelStarted_ = signalBus_->Subscribe<Granulo::LevelStarted>([this] { OnLevelStarted(); });
    totalTimeCounter_->Init();
    if (applicationEvents_) {
        auto counter = gamePlayTimeCounter_;
        // The callbacks hold the counter, not the controller. They only pause; the resume is left
        // to OnPointerDown.
        applicationPause_ = applicationEvents_->AddApplicationPause([counter](bool paused) {
            if (paused) counter->Pause();
        });
        applicationFocus_ = applicationEvents_->AddApplicationFocus([counter](bool focused) {
            if (!focused) counter->Pause();
        });
    }
}

void LevelTimeCounterController::OnLevelStarted() {
    pointerDown_ = inputProvider_->OnPointerDown().Subscribe([this](Engine::Vector2) { OnPointerDown(); });
    gamePlayTimeCounter_->Init();
    RestartAbsenceTimer();
}

void LevelTimeCounterController::OnPointerDown() {
    gamePlayTimeCounter_->Resume();
    RestartAbsenceTimer();
}

void LevelTimeCounterController::RestartAbsenceTimer() {
    // A touch at 100 s sets the deadline to 160 s; another at 130 s moves it to 190 s, and a
    // running routine reads the new value on its next frame.
    absence_->deadline = Engine::Time::time() + static_cast<double>(AbsenceSeconds);
    absence_->armed = true;
    if (!absence_->watching) coroutineProvider_->StartCoroutine(WatchAbsence(gamePlayTimeCounter_, absence_));
}

void LevelTimeCounterController::OnLevelEnding() {
    gamePlayTimeCounter_->Pause();
    pointerDown_.Reset();
}

// Acts on the total counter, as Initialize does; the play counter is left as it is.
void LevelTimeCounterController::SetLevelTimer() { totalTimeCounter_->Init(); }

}  // namespace Veltro::LevelBased
