/*
 * Answers questions about the UI on screen by walking the live object tree: which windows are
 * open, what can be pressed in them, and where a named element lies. The queries share one
 * depth-first walk in drawing order, so the last match is the topmost. Nothing is kept between
 * calls. Boxes are measured from the bottom of the screen and flipped to a top-left origin before
 * they are returned.
 */
#include "app/root/UiQueries.h"

#include <algorithm>
#include <functional>

#include "framework/debug_panel/DebugPanel.h"
#include "framework/ui/Window.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "platform/di/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Granulo {
namespace {

// Does not test whether the object is active, because the walk has already left inactive ones out.
bool IsPressable(const Engine::GameObject& object) {
    const auto* selectable = object.GetComponent<Engine::Ui::Selectable>();
    return selectable && selectable->enabled() && selectable->IsInteractable();
}

// Keeps what follows the last "::", so "Orvane::Ui::Window" becomes "Window"; a name without one
// comes back whole.
std::string ShortName(std::string name) {
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// The name a window-like object goes by, or nothing.
std::optional<std::string> WindowType(const Engine::GameObject& object) {
    // typeid of the dereferenced pointer names the derived class, so each kind of window goes by
    // its own name.
    if (const auto* window = object.GetComponent<Orvane::Ui::Window>())
        return ShortName(Engine::Di::Demangle(typeid(*window).name()));
    if (object.GetComponent<CheckConnectionPopup>()) return std::string("CheckConnectionPopup");
    if (object.GetComponent<Orvane::DebugPanel::DebugPanel>()) return std::string("DebugPanel");
    // Known by its object name alone, so renaming the overlay where it is created has to be
    // matched here.
    if (object.name() == "StandInOverlay") return object.name();
    return std::nullopt;
}

// Active objects of every enabled canvas in drawing order, with the window each belongs to.
void Walk(const std::function<void(Engine::GameObject&, OpenWindowInfo*)>& visit,
          std::vector<OpenWindowInfo>* windows) {
    std::function<void(Engine::GameObject&, OpenWindowInfo*)> walk = [&](Engine::GameObject& object,
                                                                        OpenWindowInfo* owner) {
        // Skips the whole subtree, since nothing below an inactive object can be active in the
        // hierarchy.
        if (!object.activeInHierarchy()) return;
        OpenWindowInfo* current = owner;
        // A window nested in another starts its own entry, and what lies below it counts for the
        // inner one only. Without a list the owner stays null.
        if (auto type = WindowType(object); type && windows) {
            windows->push_back({*type, {}});
            // Points into the vector, so a caller passing a list must reserve room for its windows
            // first.
            current = &windows->back();
        }
        visit(object, current);
        for (std::size_t i = 0; i < object.childCount(); ++i) walk(object.GetChild(i), current);
    };
    for (Engine::Ui::Canvas* canvas : Engine::Ui::Canvas::Active()) walk(canvas->gameObject(), nullptr);
}

}  // namespace

std::vector<OpenWindowInfo> OpenWindows() {
    std::vector<OpenWindowInfo> windows;
    // Reserved so that the owner pointers stay valid while the walk appends.
    windows.reserve(64);
    Walk(
        [](Engine::GameObject& object, OpenWindowInfo* owner) {
            // Pressable elements outside any window have no owner and are left out.
            if (owner && IsPressable(object)) owner->pressable.push_back(object.name());
        },
        &windows);
    return windows;
}

// The pointers are not owning and hold only while the objects live.
std::vector<Engine::GameObject*> ShownObjects() {
    std::vector<Engine::GameObject*> shown;
    Walk([&](Engine::GameObject& object, OpenWindowInfo*) { shown.push_back(&object); }, nullptr);
    return shown;
}

std::optional<Engine::Vector2> PressTarget(std::string_view name) {
    // Laid-out elements (grids, rows) take their places when their canvas runs its layouts,
    // which a headless run does only for the frames it draws.
    for (Engine::Ui::Canvas* canvas : Engine::Ui::Canvas::Active()) canvas->Refresh();
    Engine::GameObject* found = nullptr;
    // The last one drawn is the topmost.
    Walk(
        [&](Engine::GameObject& object, OpenWindowInfo*) {
            if (object.name() == name && IsPressable(object)) found = &object;
        },
        nullptr);
    if (!found) return std::nullopt;
    // Only the topmost match is tried: without a RectTransform the answer is nothing.
    const auto* rect = dynamic_cast<const Engine::Ui::RectTransform*>(&found->transform());
    if (!rect) return std::nullopt;
    const Engine::Rect box = rect->WorldRect();
    const Engine::Vector2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    // With a screen 1000 high, a box at y 100 and 50 high has its centre at 125, which becomes 875
    // from the top.
    return Engine::Vector2{centre.x, static_cast<float>(Engine::Screen::height()) - centre.y};
}

// Runs no layouts, unlike PressTarget, so laid-out elements are reported where they last stood.
std::optional<Engine::Rect> ShownRect(std::string_view name) {
    const Engine::Ui::RectTransform* found = nullptr;
    Walk(
        [&](Engine::GameObject& object, OpenWindowInfo*) {
            if (object.name() != name) return;
            if (const auto* rect = dynamic_cast<const Engine::Ui::RectTransform*>(&object.transform())) found = rect;
        },
        nullptr);
    if (!found) return std::nullopt;
    const Engine::Rect box = found->WorldRect();
    // The top edge is y plus height: for the same box, 1000 - 150 gives 850.
    return Engine::Rect{box.x, static_cast<float>(Engine::Screen::height()) - (box.y + box.height), box.width, box.height};
}

}  // namespace Veltro::Granulo
