/*
 * Binds a single bus whose parent is what the parent container's TryResolve gives, or null when
 * there is no parent container.
 */
#include "platform/signals/SignalInstaller.h"

namespace Engine {

void SignalBusInstaller::InstallBindings(Di::Container& container) {
    container.Bind<SignalBus>()
        .FromMethod([](Di::Container& c) {
            Di::Container* parent = c.Parent();
            return std::make_shared<SignalBus>(parent ? parent->TryResolve<SignalBus>() : nullptr);
        })
        .AsSingle();
}

}  // namespace Engine
