/*
 * Adds the unscaled frame delta to a running total on every tick; a pause adds zero and leaves the
 * constructor's registration in place.
 */
#include "tools/time/TimeCounter.h"

#include "platform/core/Time.h"

namespace Veltro::Tools {

TimeCounter::TimeCounter(std::shared_ptr<ITickManager> tickManager, bool isUnscaled)
    : isUnscaled_(isUnscaled), tickManager_(std::move(tickManager)), registration_(tickManager_->Add(*this)) {}

void TimeCounter::Init() {
    isPaused_ = false;
    time_ = 0.0f;
}

void TimeCounter::Tick() { time_ += isPaused_ ? 0.0f : Engine::Time::unscaledDeltaTime(); }

}  // namespace Veltro::Tools
