#pragma once

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Modes {

// The settings window's template path.
inline constexpr const char* SettingsWindowPath = "Windows/SettingsWindow";

// The settings window: a dimmed backdrop and a rounded card with a gear badge, the title,
// sound, music and vibration rows with switches, a close button and the home section.
// Sprites may be null (plain quads).
Engine::GameObject& BuildSettingsWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

// Registers the template under SettingsWindowPath.
void RegisterSettingsWindowTemplate(const Engine::SpriteRegistry* sprites);

}  // namespace Veltro::Modes
