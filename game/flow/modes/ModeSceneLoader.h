#pragma once
#include <memory>
#include <string>

#include "game/flow/modes/ModeCommands.h"
#include "platform/di/Container.h"

namespace Veltro::Modes {

class ModeContextHolderProvider;

// Mode scenes through the engine's scene manager: a loaded scene's mode context injects it
// before its objects wake, then it becomes the active scene.
class ModeSceneLoader final : public IModeSceneLoader {
public:
    using Contracts = std::tuple<IModeSceneLoader>;
    using Inject = Engine::Di::Deps<Engine::Di::Container>;
    explicit ModeSceneLoader(Engine::Di::Container& projectContainer);

    Engine::Task<void> Load(std::string sceneName) override;
    Engine::Task<void> Unload(std::string sceneName) override;

private:
    Engine::ObjectRef<Engine::Di::Container> project_;
};

}  // namespace Veltro::Modes
