/*
 * Picks the live camera on each late update and starts or runs down the blend timer that
 * IsBlending reads.
 */
#include "platform/cameras/VirtualCameras.h"

#include "platform/core/Time.h"
#include "platform/engine/GameObject.h"

namespace Engine::Cameras {

void CameraBrain::LateUpdate() {
    CinemaCamera* best = nullptr;
    for (const auto& ref : cameras_) {
        CinemaCamera* camera = ref.Get();
        if (!camera || !camera->gameObject().activeInHierarchy()) continue;
        if (!best || camera->priority > best->priority) best = camera;
    }
    // Counted down before the switch below, so a new blend starts with the full blendTime.
    if (blendLeft_ > 0.0f) blendLeft_ -= Time::deltaTime();
    if (best != live_.Get()) {
        // The first live camera cuts in; later changes blend.
        if (hasLive_) blendLeft_ = blendTime;
        live_ = best;
        hasLive_ = best != nullptr;
    }
}

}  // namespace Engine::Cameras
