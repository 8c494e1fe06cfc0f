/*
 * Turns a window class into a live window: the class picks a template, the root type picks a
 * UiRoot, and the template is instantiated under that root's window parent. A missing template or
 * root throws before anything is instantiated, while a template without a Window at its root is
 * found out only afterwards, so the new object is destroyed before the throw. The builder itself
 * keeps no record of what it has built.
 */
#include "framework/ui/UiWindowBuilder.h"

#include <string>
#include <stdexcept>
#include <vector>

#include "framework/ui/Window.h"
#include "framework/ui/WindowSettings.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace Orvane::Ui {
namespace {

// Takes the first match in root order. A disabled or inactive UiRoot is passed over, so it can't
// hide a usable one further on.
UiRoot* FindIn(const Engine::Scene& scene, UiRootType type) {
    std::vector<UiRoot*> roots;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        roots.clear();
        scene.GetRoot(i).GetComponentsInChildren(roots);
        for (UiRoot* root : roots) {
            if (root->isActiveAndEnabled() && root->Type == type) return root;
        }
    }
    return nullptr;
}

}  // namespace

UiWindowBuilder::UiWindowBuilder(std::shared_ptr<Utils::IObjectFactory> factory,
                                 std::shared_ptr<WindowSettings> settings)
    : diFactory_(std::move(factory)), windowSettings_(std::move(settings)) {}

UiRoot* UiWindowBuilder::FindRoot(UiRootType type) {
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    if (active && active->isLoaded()) {
        if (UiRoot* root = FindIn(*active, type)) return root;
    }
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i) {
        Engine::Scene& scene = Engine::SceneManager::GetSceneAt(i);
        // The active scene has already been searched without a match, and a scene that is still
        // loading is not a place to put windows.
        if (&scene == active || !scene.isLoaded()) continue;
        if (UiRoot* root = FindIn(scene, type)) return root;
    }
    if (Engine::World* world = Engine::World::Current()) return FindIn(world->KeptScene(), type);
    return nullptr;
}

Window& UiWindowBuilder::Build(std::type_index windowClass, UiRootType rootType) {
    const WindowTemplate& found = windowSettings_->Windows.at(windowClass);
    UiRoot* root = FindRoot(rootType);
    if (!root) throw std::runtime_error("Can not find UiRoot of type " + std::string(ToString(rootType)));
    Engine::Transform* windowsParent = root->WindowsParent.Get();
    Engine::Transform* popUpsParent = root->PopUpsParent.Get();
    Engine::GameObject& object = diFactory_->InstantiateTemplate(found.path, windowsParent);
    Window* window = object.GetComponent<Window>();
    if (!window) {
        Engine::Destroy(object);
        throw std::invalid_argument("The root of template '" + found.path + "' has no Window");
    }
    // IsPopup is virtual, so it can be asked only of the live window, after instantiation. A root
    // without a pop-up parent leaves the pop-up among the windows.
    if (window->IsPopup() && popUpsParent) object.transform().SetParent(popUpsParent, false);
    return *window;
}

}  // namespace Orvane::Ui
