#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

class GameObject;

// A named set of root objects, loaded and unloaded as a whole.
class Scene final : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    Scene(Key, std::string name);
    ~Scene() override;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject& GetRoot(std::size_t index) const { return *roots_.at(index); }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    // A root by name, then a path below it ("Canvas/Panel"); nullptr when none.
    GameObject* Find(std::string_view path) const;

private:
    friend class World;
    void Kill() { MarkDestroyed(); }
    friend class GameObject;
    friend class Transform;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
