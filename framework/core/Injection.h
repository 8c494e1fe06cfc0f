#pragma once
#include "platform/di/Container.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Orvane::Core {

// An object the container fills after it was built elsewhere (scene components,
// module installers made by the game's module list).
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(Engine::Di::Container& container) = 0;
};

// Implements IInjectable by calling TSelf's Construct method (if any) with resolved arguments.
template <class TSelf>
class Injectable : public IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override { container.Inject(static_cast<TSelf&>(*this)); }
};

// Injects the object when it is injectable; nothing otherwise.
template <class T>
void InjectIfInjectable(Engine::Di::Container& container, T& object) {
    if (auto* injectable = dynamic_cast<IInjectable*>(&object)) injectable->InjectFrom(container);
}

// Every injectable component of the tree, active or not, parents before children.
void InjectTree(Engine::Di::Container& container, Engine::GameObject& root);
// Every root of the scene with InjectTree.
void InjectScene(Engine::Di::Container& container, Engine::Scene& scene);

}  // namespace Orvane::Core
