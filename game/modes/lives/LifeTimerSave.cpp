/*
 * Sets up the saved refill moment and the clock that supplies its first value.
 */
#include "game/modes/lives/LifeTimerSave.h"

#include "platform/clock/Clock.h"

namespace Veltro::Granulo {

void LifeTimerSave::Construct(std::shared_ptr<Orvane::Saves::ISaveablesRegistry> registry,
                              Engine::Di::Optional<Engine::IClock> clock) {
    clock_ = clock ? std::shared_ptr<Engine::IClock>(std::move(clock)) : std::make_shared<Engine::SystemClock>();
    SelfSaveableComponent::Construct(std::move(registry));
}

void LifeTimerSave::PrepareInitial() {
    // Falls back to the system clock if Construct hasn't run; the default epoch value would count
    // as decades of elapsed periods.
    LastTimeGettingMoreLives = clock_ ? clock_->UtcNow() : std::chrono::system_clock::now();
}

}  // namespace Veltro::Granulo
