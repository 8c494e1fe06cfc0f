/*
 * Binds one Provider object under both its reading and its registering interface, so consumers
 * read from the same object a scene registers with.
 */
#include "game/flow/areas/LevelBasedInstaller.h"

#include "framework/utils/Provider.h"
#include "game/flow/areas/Areas.h"

namespace Veltro::LevelBased {

void LevelBasedInstaller::InstallBindings(Engine::Di::Container& container) {
    container.Bind<Orvane::Utils::IProvider<ILevelParent>, Orvane::Utils::IRegistry<ILevelParent>>()
        .To<Orvane::Utils::Provider<ILevelParent>>()
        .AsSingle();
}

}  // namespace Veltro::LevelBased
