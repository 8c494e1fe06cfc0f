/*
 * Decides whether a tap is blocked by asking each object hit at that point for a GameInputBlocker,
 * stopping at the first; no hits means not blocked.
 */
#include "game/field/input/GameInputBlocker.h"

#include "platform/engine/GameObject.h"
#include "tools/ui/UiExtensions.h"

namespace Veltro::Granulo {

bool UiInputBlockerTest::IsOverBlocker(Engine::Vector2 screenPoint) {
    if (!Tools::UiExtensions::Overlap(screenPoint, raycastResults_)) return false;
    for (const auto& hit : raycastResults_) {
        if (hit.gameObject && hit.gameObject->GetComponent<GameInputBlocker>()) return true;
    }
    return false;
}

}  // namespace Veltro::Granulo
