#pragma once
#include "platform/core/Math.h"

namespace Engine {
class Transform;
}

namespace Veltro::Granulo {

// Puts the transform at a world position; a UI rect keeps it through later layouts (its
// anchored position is moved to match).
void PlaceAtWorld(Engine::Transform& transform, Engine::Vector3 world);

}  // namespace Veltro::Granulo
