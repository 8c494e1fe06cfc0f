/*
 * Passes the container to injectable components that already exist in a scene, working root by
 * root.
 */
#include "framework/core/Injection.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Orvane::Core {

void InjectTree(Engine::Di::Container& container, Engine::GameObject& root) {
    std::vector<IInjectable*> targets;
    root.GetComponentsInChildren(targets, true);
    // The targets are collected before the first injection, so components that an InjectFrom call
    // adds to the tree are not visited in this pass.
    for (auto* target : targets) target->InjectFrom(container);
}

void InjectScene(Engine::Di::Container& container, Engine::Scene& scene) {
    std::vector<Engine::GameObject*> roots;
    scene.GetRootGameObjects(roots);
    for (auto* root : roots) InjectTree(container, *root);
}

}  // namespace Orvane::Core
