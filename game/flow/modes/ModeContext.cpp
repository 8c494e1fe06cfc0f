/*
 * Injects a mode scene from the container of its mode. RunOn finds a ModeSceneContext on the
 * scene's roots, its type selects a holder, and the holder puts its container into a static slot
 * that the context reads back before injecting the scene. The slot is shared by all modes and
 * keeps the last container set, so RunInternal must set it each time before reading it.
 */
#include "game/flow/modes/ModeContext.h"

#include <stdexcept>

#include "framework/core/Injection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Veltro::Modes {

namespace {
Engine::ObjectRef<Engine::Di::Container>& Parent() {
    // Created on first use, so it does not depend on the initialisation order of other statics.
    static Engine::ObjectRef<Engine::Di::Container> parent;
    return parent;
}
}  // namespace

ModeContextHolder::ModeContextHolder(std::shared_ptr<GameModeType> type, Engine::Di::Container& container)
    : type_(*type), container_(&container) {}

void ModeContextHolder::PrepareForModeSceneContextInitialization() const {
    ModeSceneContext::SetParentContainer(container_.Get());
}

ModeContextHolderProvider::ModeContextHolderProvider(std::vector<std::shared_ptr<ModeContextHolder>> holders)
    : holders_(std::move(holders)) {}

ModeContextHolder& ModeContextHolderProvider::GetBy(GameModeType type) const {
    for (const auto& holder : holders_)
        if (holder->Type() == type) return *holder;
    throw std::out_of_range("No mode context for " + ToString(type));
}

void ModeSceneContext::SetParentContainer(Engine::Di::Container* container) { Parent() = Engine::ObjectRef(container); }

Engine::Di::Container* ModeSceneContext::ParentContainer() { return Parent().Get(); }

void ModeSceneContext::RunInternal(const ModeContextHolderProvider& holders, Engine::Scene& scene) {
    // GetBy throws when no holder has this type, before the slot changes.
    holders.GetBy(type_).PrepareForModeSceneContextInitialization();
    Engine::Di::Container* container = ParentContainer();
    if (!container) throw std::logic_error("The mode container of " + ToString(type_) + " is gone");
    Orvane::Core::InjectScene(*container, scene);
}

void ModeSceneContext::RunOn(const ModeContextHolderProvider& holders, Engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (auto* context = scene.GetRoot(i).GetComponent<ModeSceneContext>()) {
            // Returning after the first match means the scene is injected once, even if several
            // roots carry a context. A scene with no context is left as it is, without an error.
            context->RunInternal(holders, scene);
            return;
        }
    }
}

}  // namespace Veltro::Modes
