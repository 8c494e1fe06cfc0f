#pragma once
#include <memory>
#include <vector>

#include "game/flow/core/GameModeType.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace Engine {
class Scene;
}

namespace Veltro::Modes {

// A mode's container, known by the mode's type.
class ModeContextHolder {
public:
    using Inject = Engine::Di::Deps<GameModeType, Engine::Di::Container>;
    ModeContextHolder(std::shared_ptr<GameModeType> type, Engine::Di::Container& container);

    GameModeType Type() const { return type_; }
    Engine::Di::Container* Container() const { return container_.Get(); }
    // Mode scene contexts built from now on inject from this mode's container.
    void PrepareForModeSceneContextInitialization() const;

private:
    GameModeType type_;
    Engine::ObjectRef<Engine::Di::Container> container_;
};

// Every mode's holder, in the project container.
class ModeContextHolderProvider {
public:
    using Inject = Engine::Di::Deps<Engine::Di::All<ModeContextHolder>>;
    explicit ModeContextHolderProvider(std::vector<std::shared_ptr<ModeContextHolder>> holders);

    // std::out_of_range when no holder has that type.
    ModeContextHolder& GetBy(GameModeType type) const;
    const std::vector<std::shared_ptr<ModeContextHolder>>& Holders() const { return holders_; }

private:
    std::vector<std::shared_ptr<ModeContextHolder>> holders_;
};

// Put on a root of a mode scene: the scene's objects are injected from that mode's container.
class ModeSceneContext final : public Engine::Component {
public:
    explicit ModeSceneContext(GameModeType type = GameModeType::None) : type_(type) {}

    GameModeType Type() const { return type_; }
    void SetType(GameModeType type) { type_ = type; }

    // Takes this context's holder, points the shared parent at its container and injects the scene.
    void RunInternal(const ModeContextHolderProvider& holders, Engine::Scene& scene);

    // The container the mode scene contexts inject from; set by a ModeContextHolder.
    static void SetParentContainer(Engine::Di::Container* container);
    static Engine::Di::Container* ParentContainer();

    // Runs the mode scene context found on the scene's roots, if any.
    static void RunOn(const ModeContextHolderProvider& holders, Engine::Scene& scene);

private:
    GameModeType type_;
};

}  // namespace Veltro::Modes
