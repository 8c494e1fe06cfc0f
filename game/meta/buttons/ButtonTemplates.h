#pragma once
#include "platform/core/Math.h"

namespace Engine {
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Granulo {

class GDPR_Button;

// A small rounded "Privacy" button with a lock icon.
GDPR_Button& BuildPrivacyButton(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                Engine::Vector2 position);

}  // namespace Veltro::Granulo
