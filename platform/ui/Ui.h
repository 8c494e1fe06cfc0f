#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::Ui {

class Canvas;
class Graphic;
class RectTransform;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
};

// A game object with a RectTransform, laid out in its parent at once.
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
RectTransform& CreateRect(std::string name, Transform* parent = nullptr);

// Raycast-target graphics under a screen point (pixels, bottom-left origin), topmost
// first: higher canvases first, then reverse drawing order. Inactive objects, disabled
// graphics, subtrees of a CanvasGroup that does not block raycasts and anything outside an
// enclosing RectMask are skipped.
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);

}  // namespace Engine::Ui
