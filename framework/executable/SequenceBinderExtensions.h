#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "framework/executable/Executable.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalInstaller.h"

namespace Orvane::Executable {

// Binds signals to executables resolved from the container at each fire (the existing
// binding, normally a single). Each fire starts a run without waiting for it, so runs
// overlap; a failed run is logged by the task library.
struct SequenceBinderExtensions {
    template <class TSignal, class TExecutable>
    static void BindToSignal(Engine::Di::Container& container) {
        Engine::BindToSignal<TSignal, TExecutable>(container);
    }

    // Execute(signal) of the resolved IExecutable<TSignal>.
    template <class TSignal, class TExecutable>
    static void BindToSignalWithParams(Engine::Di::Container& container) {
        BindToSignalWithParams<TSignal, TExecutable, TSignal>(container,
                                                             [](const TSignal& signal) { return signal; });
    }

    // Execute(getter(signal)) of the resolved IExecutable<TParam>.
    template <class TSignal, class TExecutable, class TParam>
    static void BindToSignalWithParams(Engine::Di::Container& container,
                                       std::function<TParam(const TSignal&)> getter) {
        static_assert(std::is_base_of_v<IExecutable<TParam>, TExecutable>,
                      "the executable does not take the parameter");
        container.Resolve<Engine::SignalBus>()->template Bind<TSignal>(
            [owner = Engine::ObjectRef<Engine::Di::Container>(&container),
             getter = std::move(getter)](const TSignal& signal) {
                Engine::Di::Container* c = owner.Get();
                if (!c) return;
                std::shared_ptr<IExecutable<TParam>> executable = c->Resolve<TExecutable>();
                try {
                    executable->Execute(getter(signal)).Forget();
                } catch (const std::exception& e) {
                    Engine::Log::Exception(e);
                }
            });
    }

    static void ExecuteSequence(IExecutable<>& executable) { executable.Execute().Forget(); }

    template <class T>
    static void ExecuteSequence(IExecutable<T>& executable, T argument) {
        executable.Execute(std::move(argument)).Forget();
    }
};

}  // namespace Orvane::Executable
