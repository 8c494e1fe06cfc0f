#pragma once
#include "platform/core/Math.h"

namespace Engine {
class SpriteRegistry;
class Transform;
}  // namespace Engine

namespace Veltro::Granulo {

class GDPR_Button;
class LivesCouterDisplayController;

// Five hearts, or for six lives and more one heart with the balance. Sprites may be null.
// The caller injects the built tree.
LivesCouterDisplayController& BuildHeartsCounter(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                                 Engine::Vector2 position);

// A small rounded "Privacy" button with a lock icon.
GDPR_Button& BuildPrivacyButton(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                Engine::Vector2 position);

}  // namespace Veltro::Granulo
