#pragma once
#include "platform/core/Math.h"

namespace Engine {
class SpriteRegistry;
class Transform;
namespace Ui {
class CanvasGroup;
class RectTransform;
}  // namespace Ui
}  // namespace Engine

namespace Veltro::Tools {

// The pointing hands' picture: a glowing fingertip over its soft shadow, built in canvas
// units under a parent. Takes no presses.
struct HandLook {
    Engine::Ui::RectTransform* root = nullptr;
    Engine::Ui::CanvasGroup* group = nullptr;
    Engine::Ui::RectTransform* hand = nullptr;
    Engine::Ui::RectTransform* shadow = nullptr;
};
HandLook BuildHandLook(const char* name, Engine::Transform& parent, const Engine::SpriteRegistry& sprites);

}  // namespace Veltro::Tools
