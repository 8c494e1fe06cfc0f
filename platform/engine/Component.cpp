/*
 * Passes a component's enable changes and routine calls on to the current World, after checking
 * that the component can still take part.
 */
#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {

Transform& Component::transform() const { return gameObject().transform(); }

void Component::ThrowDetached() { throw std::logic_error("The component is not on a game object (destroyed)"); }

void Component::SetEnabled(bool enabled) {
    // With no object there is nothing to turn on or off, so only the flag changes and no current
    // World is needed.
    if (!gameObject_) {
        enabled_ = enabled;
        return;
    }
    World::Require().SetComponentEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive()) return {};
    return World::Require().Routines().Start(*this, std::move(routine));
}

// A destroyed component's routines ended with it; its world may be gone too.
void Component::StopRoutine(RoutineHandle handle) {
    if (IsAlive()) World::Require().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (IsAlive()) World::Require().Routines().StopAll(*this);
}

}  // namespace Engine
