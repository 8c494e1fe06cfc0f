#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Orvane::Utils {

// Frame routines for plain classes.
class ICoroutineProvider {
public:
    virtual ~ICoroutineProvider() = default;
    virtual Engine::RoutineHandle StartCoroutine(Engine::Routine routine) = 0;
    virtual void StopCoroutine(Engine::RoutineHandle handle) = 0;
};

// Runs routines on its own object, so they live as long as that object.
class CoroutineProvider final : public Engine::Component, public ICoroutineProvider {
public:
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override { return StartRoutine(std::move(routine)); }
    void StopCoroutine(Engine::RoutineHandle handle) override { StopRoutine(handle); }
};

}  // namespace Orvane::Utils
