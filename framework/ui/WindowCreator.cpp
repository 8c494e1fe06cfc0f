/*
 * Opens windows through the builder and tracks them until their closing starts. A window joins the
 * list only after its show call returns, so handlers that run during that call don't find it
 * there. A window destroyed without raising Closing leaves a dead entry behind, which Prune drops
 * when the next Open, CloseAll or query runs.
 */
#include "framework/ui/WindowCreator.h"

#include <algorithm>

#include "framework/ui/WindowSettings.h"
#include "framework/utils/ObjectFactory.h"

namespace Orvane::Ui {

WindowCreator::WindowCreator(Engine::Di::Container& container, std::shared_ptr<WindowSettings> settings)
    : WindowCreator(std::make_shared<Utils::DiFactory>(container), std::move(settings)) {}

WindowCreator::WindowCreator(std::shared_ptr<Utils::IObjectFactory> factory, std::shared_ptr<WindowSettings> settings)
    : uiWindowBuilder_(std::move(factory), std::move(settings)) {}

WindowCreator::~WindowCreator() = default;

Window& WindowCreator::Open(std::type_index windowClass, UiRootType rootType, std::shared_ptr<IWindowOptions> options,
                            bool withOptions) {
    Window& window = uiWindowBuilder_.Build(windowClass, rootType);
    Engine::ObjectRef<Window> ref(&window);
    if (withOptions) {
        window.ShowWithOptions(std::move(options));
    } else {
        window.Show();
    }
    Prune();
    if (!ref || ref->IsClosing()) return window;  // closed by a handler of its own opening
    Entry entry;
    entry.window = ref;
    const Window* key = &window;
    // The key is only compared, never dereferenced. The subscription lives in the entry, so the
    // handler goes when the entry does and can't outlast the list it edits.
    entry.closing = window.Closing.Subscribe([this, key] { Remove(key); });
    currentWindows_.push_back(std::move(entry));
    // Raised once the window is listed, so a handler can already find it in CurrentWindows. Its
    // fade-in may still be running.
    NewWindowOpened.Raise(window);
    return window;
}

void WindowCreator::Remove(const Window* window) {
    auto it = std::find_if(currentWindows_.begin(), currentWindows_.end(),
                           [window](const Entry& e) { return e.window.Get() == window; });
    if (it != currentWindows_.end()) currentWindows_.erase(it);
}

// Const so that the queries can call it, which is why the list is mutable.
void WindowCreator::Prune() const {
    std::erase_if(currentWindows_, [](const Entry& e) { return !e.window; });
}

void WindowCreator::CloseAll() {
    Prune();
    // Close raises Closing before it returns, and that erases the entry through Remove, so looping
    // over the list itself would invalidate the iterator. The copied references also let a window
    // destroyed by an earlier close be skipped.
    std::vector<Engine::ObjectRef<Window>> copy;
    copy.reserve(currentWindows_.size());
    for (const Entry& e : currentWindows_) copy.push_back(e.window);
    for (const auto& w : copy) {
        if (w) w->Close();
    }
}

bool WindowCreator::IsAnyWindowsOpened() const {
    Prune();
    return !currentWindows_.empty();
}

std::vector<Window*> WindowCreator::CurrentWindows() const {
    Prune();
    std::vector<Window*> out;
    out.reserve(currentWindows_.size());
    for (const Entry& e : currentWindows_) out.push_back(e.window.Get());
    return out;
}

}  // namespace Orvane::Ui
