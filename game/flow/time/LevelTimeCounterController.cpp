#include "game/flow/time/LevelTimeCounterController.h"

#include "framework/input/IInputProvider.h"
#include "framework/utils/ApplicationEventsTracker.h"
#include "framework/utils/CoroutineProvider.h"
#include "game/flow/signals/LevelSignals.h"

namespace Veltro::LevelBased {

namespace {

Engine::Routine PauseAfterAbsence(std::shared_ptr<Tools::ITimeCounter> counter, float seconds) {
    co_yield Engine::WaitForSeconds{seconds};
    counter->Pause();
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
    if (absenceRoutine_) coroutineProvider_->StopCoroutine(*absenceRoutine_);
    absenceRoutine_ = coroutineProvider_->StartCoroutine(PauseAfterAbsence(gamePlayTimeCounter_, AbsenceSeconds));
}

void LevelTimeCounterController::OnLevelEnding() {
    gamePlayTimeCounter_->Pause();
    pointerDown_.Reset();
}

void LevelTimeCounterController::SetLevelTimer() { totalTimeCounter_->Init(); }

}  // namespace Veltro::LevelBased
