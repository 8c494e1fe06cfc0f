/*
 * Instantiates templates, handing the engine a callback that sets up the new root. DiFactory's
 * callback decorates the tree and then injects it, while DefaultObjectFactory passes one only when
 * there is a position and rotation to apply.
 */
#include "framework/utils/ObjectFactory.h"

#include "framework/core/Injection.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

namespace Orvane::Utils {
namespace {

void Place(Engine::GameObject& root, Engine::Vector3 position, float rotation) {
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
}

// The order matters: components added by a decorator are in the tree by the time InjectTree runs,
// so they can be injected too. The decorators are resolved for each instantiation, not cached.
void DecorateAndInject(Engine::Di::Container& container, Engine::GameObject& root) {
    for (const auto& decorator : container.ResolveAll<ITemplateDecorator>()) decorator->Decorate(root);
    Orvane::Core::InjectTree(container, root);
}

}  // namespace

Engine::GameObject& DiFactory::InstantiateTemplate(const std::string& path, Engine::Transform* parent) {
    Engine::Di::Container& container = diContainer_;
    return Engine::Templates::Instantiate(path, parent,
                                          [&container](Engine::GameObject& root) { DecorateAndInject(container, root); });
}

Engine::GameObject& DiFactory::InstantiateTemplate(const std::string& path, Engine::Vector3 position, float rotation,
                                                   Engine::Transform* parent) {
    Engine::Di::Container& container = diContainer_;
    return Engine::Templates::Instantiate(path, parent, [&](Engine::GameObject& root) {
        // Placed before decoration and injection, so code running in those steps already sees the
        // requested position and rotation.
        Place(root, position, rotation);
        DecorateAndInject(container, root);
    });
}

Engine::GameObject& DefaultObjectFactory::InstantiateTemplate(const std::string& path, Engine::Transform* parent) {
    return Engine::Templates::Instantiate(path, parent);
}

Engine::GameObject& DefaultObjectFactory::InstantiateTemplate(const std::string& path, Engine::Vector3 position,
                                                              float rotation, Engine::Transform* parent) {
    // The callback captures this call's parameters by reference, so it is valid only while
    // Instantiate is running and must not be kept for later.
    return Engine::Templates::Instantiate(path, parent,
                                          [&](Engine::GameObject& root) { Place(root, position, rotation); });
}

}  // namespace Orvane::Utils
