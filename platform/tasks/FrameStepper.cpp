/*
 * Advances the clock by a set amount and runs the loop's phases in order, with as many fixed steps
 * as the accumulated time holds.
 */
#include "platform/tasks/FrameStepper.h"

#include "platform/core/Time.h"

namespace Engine {

void FrameStepper::RunFrame() {
    realtime_ += frameSeconds_;
    Time::BeginFrame(frameSeconds_, realtime_);
    loop_.Run(LoopPhase::Input);
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over; the 1e-9 absorbs
    // rounding.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::BeginFixedStep();
        loop_.Run(LoopPhase::FixedUpdate);
        Time::EndFixedStep();
    }
    loop_.Run(LoopPhase::Update);
    loop_.Run(LoopPhase::LateUpdate);
    loop_.Run(LoopPhase::Render);
    loop_.Run(LoopPhase::EndOfFrame);
}

}  // namespace Engine
