#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Veltro::Granulo {

// What the player sees open, topmost last: windows, the offline popup and the stand-in
// overlay, each with the names of the elements that can be pressed in it now.
struct OpenWindowInfo {
    std::string type;
    std::vector<std::string> pressable;
};

std::vector<OpenWindowInfo> OpenWindows();

// Every shown object of the active canvases, in drawing order.
std::vector<Engine::GameObject*> ShownObjects();

// The on-screen centre (top-left origin, pixels) of the topmost shown element of that name
// that can be pressed now; nothing when there is none.
std::optional<Engine::Vector2> PressTarget(std::string_view name);

// The on-screen box (top-left origin, pixels: x and y of its top-left corner, width, height)
// of the topmost shown element of that name, pressable or not; nothing when none is shown.
std::optional<Engine::Rect> ShownRect(std::string_view name);

}  // namespace Veltro::Granulo
