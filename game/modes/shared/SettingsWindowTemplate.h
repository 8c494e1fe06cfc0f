#pragma once
#include <functional>

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Modes {

// The settings window's template path.
inline constexpr const char* SettingsWindowPath = "Windows/SettingsWindow";

// Gives the privacy button its behaviour (the publisher's privacy screen lives elsewhere).
using PrivacyButtonSetup = std::function<void(Engine::GameObject& privacyButton)>;

// The settings window: a dimmed backdrop and a rounded card with a gear badge, the title,
// sound, music and vibration rows with switches, the privacy and close buttons and the home
// section. Sprites may be null (plain quads).
Engine::GameObject& BuildSettingsWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                        const PrivacyButtonSetup& privacy = {});

// Registers the template under SettingsWindowPath.
void RegisterSettingsWindowTemplate(const Engine::SpriteRegistry* sprites, PrivacyButtonSetup privacy = {});

}  // namespace Veltro::Modes
