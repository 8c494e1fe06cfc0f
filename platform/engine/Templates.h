#pragma once
#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;

// Builds a fresh object tree under parent (nullptr: a root of the active scene) and returns its root.
using TemplateBuilder = std::function<GameObject&(Transform* parent)>;
// Runs on a new tree before its components wake (the container injects here).
using TemplatePostBuild = std::function<void(GameObject&)>;

// The engine's prefabs: builder functions found by resource path.
class Templates {
public:
    static void Register(std::string path, TemplateBuilder builder);
    static bool IsRegistered(const std::string& path);
    // Throws std::invalid_argument for an unknown path.
    static GameObject& Instantiate(const std::string& path, Transform* parent = nullptr,
                                   const TemplatePostBuild& postBuild = {});
};

}  // namespace Engine
