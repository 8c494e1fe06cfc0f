/*
 * Exposes a transform's local scale as callbacks that hold its bare address, so it must outlive
 * them.
 */
#include "tools/animation/TransformScale.h"

#include "platform/engine/Transform.h"

namespace Veltro::Tools::Animation {

ScaleAccess LocalScaleOf(Engine::Transform& transform) {
    Engine::Transform* t = &transform;
    return {[t] { return t->localScale(); }, [t](Engine::Vector3 s) { t->SetLocalScale(s); }};
}

}  // namespace Veltro::Tools::Animation
