#pragma once
#include "tools/animation/Punchable.h"

namespace Engine {
class Transform;
}

namespace Veltro::Tools::Animation {

// The transform's local scale, for a punch on it.
ScaleAccess LocalScaleOf(Engine::Transform& transform);

}  // namespace Veltro::Tools::Animation
