#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (!gameObject_) {
        enabled_ = enabled;
        return;
    }
    World::Require().SetComponentEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Require().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { World::Require().Routines().Stop(handle); }

void Component::StopAllRoutines() { World::Require().Routines().StopAll(*this); }

}  // namespace Engine
