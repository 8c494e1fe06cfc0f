#pragma once
#include "framework/ui/WindowSettings.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Granulo {

inline constexpr const char* ReviveWindowPath = "Windows/ReviveWindow";

// The revive window: a rounded card holding the four panels (hidden until chosen), each with
// its title, revive control, retry control and lose-a-life warning. Sprites may be null.
Engine::GameObject& BuildReviveWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

void RegisterReviveWindowTemplate(const Engine::SpriteRegistry* sprites);
Orvane::Ui::WindowTemplate ReviveWindowTemplate();

}  // namespace Veltro::Granulo
