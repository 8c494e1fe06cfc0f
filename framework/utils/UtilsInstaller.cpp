#include "framework/utils/UtilsInstaller.h"

#include "framework/utils/ApplicationEventsTracker.h"
#include "framework/utils/ComponentOnNewObject.h"
#include "framework/utils/CoroutineProvider.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/di/Container.h"

namespace Orvane::Utils {

void UtilsInstaller::InstallBindings(Engine::Di::Container& container) {
    container.Bind<ICoroutineProvider>()
        .FromMethod([](Engine::Di::Container&) { return MakeComponentOnNewObject<CoroutineProvider>("CoroutineProvider"); })
        .AsSingle();
    container.Bind<IApplicationEventsTracker>()
        .FromMethod([](Engine::Di::Container&) {
            return MakeComponentOnNewObject<ApplicationEventsTracker>("ApplicationEventsTracker");
        })
        .AsSingle();
    container.BindSingle<DiFactory>();
}

}  // namespace Orvane::Utils
