#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/Object.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// A scene load or unload under way.
class ISceneOperation {
public:
    virtual ~ISceneOperation() = default;
    virtual bool IsDone() const = 0;
    // From 0 to 1.
    virtual float Progress() const = 0;
    // Done without a scene (a load whose builder failed).
    virtual bool Failed() const = 0;
};

// The scene manager as the flow uses it: loads are additive.
class IScenes {
public:
    virtual ~IScenes() = default;
    // Throws std::invalid_argument for an unknown scene.
    virtual std::shared_ptr<ISceneOperation> LoadAdditive(const std::string& name) = 0;
    // Throws std::invalid_argument when no scene of that name is loaded.
    virtual std::shared_ptr<ISceneOperation> Unload(const std::string& name) = 0;
    // False when no scene of that name is loaded.
    virtual bool SetActive(const std::string& name) = 0;
};

// The engine's scenes; a loaded scene's objects are injected from the given container
// before they wake.
class ProjectScenes final : public IScenes {
public:
    using Contracts = std::tuple<IScenes>;
    using Inject = Engine::Di::Deps<Engine::Di::Container>;
    explicit ProjectScenes(Engine::Di::Container& container);

    std::shared_ptr<ISceneOperation> LoadAdditive(const std::string& name) override;
    std::shared_ptr<ISceneOperation> Unload(const std::string& name) override;
    bool SetActive(const std::string& name) override;

private:
    Engine::ObjectRef<Engine::Di::Container> container_;
};

}  // namespace Veltro::Granulo
