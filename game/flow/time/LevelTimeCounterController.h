#pragma once
#include <memory>

#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"
#include "platform/signals/SignalBus.h"
#include "tools/time/TimeCounter.h"

namespace Orvane::Input {
class IInputProvider;
}
namespace Orvane::Utils {
class ICoroutineProvider;
class IApplicationEventsTracker;
}  // namespace Orvane::Utils

namespace Veltro::LevelBased {

class ITimeCounterController {
public:
    virtual ~ITimeCounterController() = default;
    virtual Tools::ITimeCounter& GamePlayTimeCounter() const = 0;
    virtual Tools::ITimeCounter& TotalTimeCounter() const = 0;
};

// A mode's stopwatches: the total time since start-up, and the play time of the current
// level, which runs while the player touches the screen: 60 s without a touch, or the
// application going to the background, pause it until the next touch.
class LevelTimeCounterController final : public ITimeCounterController, public Engine::Di::IInitializable {
public:
    static constexpr float AbsenceSeconds = 60.0f;

    using Contracts = std::tuple<ITimeCounterController>;
    using Inject = Engine::Di::Deps<Engine::SignalBus, Tools::ITimeCounter, Tools::ITimeCounter, Orvane::Input::IInputProvider,
                                    Orvane::Utils::ICoroutineProvider, Engine::Di::Optional<Orvane::Utils::IApplicationEventsTracker>>;
    LevelTimeCounterController(std::shared_ptr<Engine::SignalBus> signalBus,
                               std::shared_ptr<Tools::ITimeCounter> gamePlayTimeCounter,
                               std::shared_ptr<Tools::ITimeCounter> totalTimeCounter,
                               std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                               std::shared_ptr<Orvane::Utils::ICoroutineProvider> coroutineProvider,
                               std::shared_ptr<Orvane::Utils::IApplicationEventsTracker> applicationEvents);

    void Initialize() override;
    // The level is ending: the play time stops and touches no longer resume it.
    void OnLevelEnding();
    void SetLevelTimer();

    Tools::ITimeCounter& GamePlayTimeCounter() const override { return *gamePlayTimeCounter_; }
    Tools::ITimeCounter& TotalTimeCounter() const override { return *totalTimeCounter_; }

    // When the play time pauses for want of a touch (game time), shared with the routine
    // that watches it.
    struct AbsenceWatch {
        double deadline = 0.0;
        bool armed = false;
        bool watching = false;
    };

private:
    void OnLevelStarted();
    void OnPointerDown();
    void RestartAbsenceTimer();

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Tools::ITimeCounter> gamePlayTimeCounter_;
    std::shared_ptr<Tools::ITimeCounter> totalTimeCounter_;
    std::shared_ptr<Orvane::Input::IInputProvider> inputProvider_;
    std::shared_ptr<Orvane::Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<Orvane::Utils::IApplicationEventsTracker> applicationEvents_;
    std::shared_ptr<AbsenceWatch> absence_ = std::make_shared<AbsenceWatch>();
    Engine::SignalSubscription levelStarted_;
    Engine::EventSubscription pointerDown_;
    Engine::EventSubscription applicationPause_;
    Engine::EventSubscription applicationFocus_;
};

}  // namespace Veltro::LevelBased
