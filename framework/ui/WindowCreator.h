#pragma once
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/ui/UiRoot.h"
#include "framework/ui/UiWindowBuilder.h"
#include "framework/ui/Window.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"

namespace Orvane::Ui {

class WindowSettings;

// Opens windows by class from its own template list and keeps the open ones in opening order.
// A window leaves the list when its close starts.
class WindowCreator {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Container, WindowSettings>;
    // Windows are instantiated through an injecting factory over the container.
    WindowCreator(Engine::Di::Container& container, std::shared_ptr<WindowSettings> settings);
    WindowCreator(std::shared_ptr<Utils::IObjectFactory> factory, std::shared_ptr<WindowSettings> settings);
    ~WindowCreator();
    WindowCreator(const WindowCreator&) = delete;
    WindowCreator& operator=(const WindowCreator&) = delete;

    Engine::Event<Window&> NewWindowOpened;

    template <class T>
    T& CreateWindow(UiRootType rootType = UiRootType::Local) {
        return static_cast<T&>(Open(typeid(T), rootType, nullptr, false));
    }
    template <class T>
    T& CreateWindowWithOptions(std::shared_ptr<IWindowOptions> options, UiRootType rootType = UiRootType::Local) {
        return static_cast<T&>(Open(typeid(T), rootType, std::move(options), true));
    }
    // Closes the oldest open window of class T; false when there is none.
    template <class T>
    bool TryClose() {
        for (const Entry& e : currentWindows_) {
            if (auto* w = dynamic_cast<T*>(e.window.Get())) {
                w->Close();
                return true;
            }
        }
        return false;
    }
    void CloseAll();

    bool IsAnyWindowsOpened() const;
    // The open windows, oldest first.
    std::vector<Window*> CurrentWindows() const;

private:
    struct Entry {
        Engine::ObjectRef<Window> window;
        Engine::EventSubscription closing;
    };
    Window& Open(std::type_index windowClass, UiRootType rootType, std::shared_ptr<IWindowOptions> options,
                 bool withOptions);
    void Remove(const Window* window);
    void Prune() const;

    UiWindowBuilder uiWindowBuilder_;
    mutable std::vector<Entry> currentWindows_;
};

}  // namespace Orvane::Ui
