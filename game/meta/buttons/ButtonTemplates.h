#pragma once
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Granulo {

class GDPR_Button;

inline constexpr const char* PrivacyWindowPath = "Windows/PrivacyWindow";

// The privacy window: what the desktop build collects, and a close button.
Engine::GameObject& BuildPrivacyWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

// A small rounded "Privacy" button with a lock icon.
GDPR_Button& BuildPrivacyButton(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                Engine::Vector2 position);

}  // namespace Veltro::Granulo
