#include "game/field/input/GameInputBlocker.h"

#include "platform/engine/GameObject.h"

namespace Veltro::Granulo {

bool UiInputBlockerTest::IsOverBlocker(Engine::Vector2 screenPoint) {
    raycastResults_.clear();
    Engine::Ui::RaycastAll(screenPoint, raycastResults_);
    for (const auto& hit : raycastResults_) {
        if (hit.gameObject && hit.gameObject->GetComponent<GameInputBlocker>()) return true;
    }
    return false;
}

}  // namespace Veltro::Granulo
