/*
 * Holds a scene's root objects and searches them by path: the text before the first slash picks a
 * root, and the rest is handed to that root's own Find.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace Engine {

Scene::Scene(Key, std::string name) : name_(std::move(name)) {}

// Defined here because destroying the owned roots needs the full GameObject type, which the header
// only declares.
Scene::~Scene() = default;

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    // Appends to out without clearing it.
    for (const auto& r : roots_) out.push_back(r.get());
}

GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a failed search below one goes on to the next.
        if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace Engine
