/*
 * Declares StartApp on the container, the signal AppRoot fires once its settings are applied.
 */
#include "framework/core/CoreInstaller.h"

#include "framework/core/AppRoot.h"
#include "platform/signals/SignalInstaller.h"

namespace Orvane::Core {

void CoreInstaller::InstallBindings(Engine::Di::Container& container) {
    Engine::DeclareSignal<StartApp>(container);
}

}  // namespace Orvane::Core
