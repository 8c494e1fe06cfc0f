/*
 * Moves a transform to a world point and, for a UI rect, shifts the anchored position until it
 * describes the same spot.
 */
#include "game/field/effects/UiPlacement.h"

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Veltro::Granulo {

void PlaceAtWorld(Engine::Transform& transform, Engine::Vector3 world) {
    transform.SetPosition(world);
    auto* rect = dynamic_cast<Engine::Ui::RectTransform*>(&transform);
    if (!rect) return;
    const Engine::Vector3 wanted = rect->localPosition();
    rect->SetAnchoredPosition(rect->anchoredPosition());
    const Engine::Vector3 laidOut = rect->localPosition();
    // If wanted.x is 30 and laidOut.x is 10, the anchored x grows by 20.
    rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2{wanted.x - laidOut.x, wanted.y - laidOut.y});
    transform.SetPosition(world);
}

}  // namespace Veltro::Granulo
