#pragma once
#include <stdexcept>
#include <string>

#include "platform/core/Math.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace Orvane::Utils {

// Makes objects from templates (by resource path) and hands back one component of the new root.
class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;

    virtual Engine::GameObject& InstantiateTemplate(const std::string& path, Engine::Transform* parent) = 0;
    virtual Engine::GameObject& InstantiateTemplate(const std::string& path, Engine::Vector3 position,
                                                    float rotation, Engine::Transform* parent) = 0;

    template <class T>
    T& Instantiate(const std::string& path) {
        return ComponentOf<T>(InstantiateTemplate(path, nullptr), path);
    }
    template <class T>
    T& Instantiate(const std::string& path, Engine::Transform* parent) {
        return ComponentOf<T>(InstantiateTemplate(path, parent), path);
    }
    template <class T>
    T& Instantiate(const std::string& path, Engine::Vector3 position, float rotation, Engine::Transform* parent) {
        return ComponentOf<T>(InstantiateTemplate(path, position, rotation, parent), path);
    }

private:
    template <class T>
    static T& ComponentOf(Engine::GameObject& root, const std::string& path) {
        if (auto* component = root.GetComponent<T>()) return *component;
        throw std::invalid_argument("The root of template '" + path + "' has no " + Engine::Di::TypeName<T>());
    }
};

// Adds to a tree made from a template before it is injected (bound in the container,
// every binding up the parents is asked).
class ITemplateDecorator {
public:
    virtual ~ITemplateDecorator() = default;
    virtual void Decorate(Engine::GameObject& root) = 0;
};

// Instantiates through the container: the decorators bound in it add to the new tree,
// then every injectable component of the tree is injected before it wakes.
class DiFactory final : public IObjectFactory {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Container>;
    explicit DiFactory(Engine::Di::Container& container) : diContainer_(container) {}

    Engine::GameObject& InstantiateTemplate(const std::string& path, Engine::Transform* parent) override;
    Engine::GameObject& InstantiateTemplate(const std::string& path, Engine::Vector3 position, float rotation,
                                            Engine::Transform* parent) override;

private:
    Engine::Di::Container& diContainer_;
};

// Plain instantiation, no injection.
class DefaultObjectFactory final : public IObjectFactory {
public:
    Engine::GameObject& InstantiateTemplate(const std::string& path, Engine::Transform* parent) override;
    Engine::GameObject& InstantiateTemplate(const std::string& path, Engine::Vector3 position, float rotation,
                                            Engine::Transform* parent) override;
};

}  // namespace Orvane::Utils
