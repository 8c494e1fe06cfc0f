#pragma once
#include <exception>
#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

namespace Engine {

// Binds a signal bus into a container; the bus of a child forwards to the bus its
// parent resolves (signals declared there are fired there).
class SignalBusInstaller : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

template <class S>
void DeclareSignal(Di::Container& container) {
    container.Resolve<SignalBus>()->DeclareSignal<S>();
}

// Lets a run go on unobserved: a task's Forget() logs its failure; a plain result is dropped.
template <class R>
void StartDetached(R&& run) {
    if constexpr (requires { std::forward<R>(run).Forget(); }) std::forward<R>(run).Forget();
}

// Every fire of S resolves Command from the container (its existing binding, normally
// a single instance) and starts Execute() without waiting: fires overlap. Bind the
// command as a single: the container keeps it alive while its runs are in flight.
template <class S, class Command>
void BindToSignal(Di::Container& container) {
    container.Resolve<SignalBus>()->Bind<S>([owner = ObjectRef<Di::Container>(&container)] {
        Di::Container* c = owner.Get();
        if (!c) return;
        auto command = c->Resolve<Command>();
        try {
            StartDetached(command->Execute());
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    });
}

}  // namespace Engine
