#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Cameras {

// A named noise shape; gains scale it.
struct NoiseProfile {
    std::string name;
};

// The noise stage of a virtual camera.
struct NoiseStage {
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;
    std::shared_ptr<const NoiseProfile> profile;
};

// A virtual camera: live while its object is active; look-at and follow targets and an
// optional noise stage.
class CinemaCamera final : public Component {
public:
    int priority = 10;
    ObjectRef<Transform> lookAt;
    ObjectRef<Transform> follow;

    // Null when the camera has no noise stage.
    NoiseStage* Noise() { return noise_ ? &*noise_ : nullptr; }
    void AddNoise() { noise_.emplace(); }

private:
    std::optional<NoiseStage> noise_;
};

// Sits on the main camera and follows the live virtual camera: the active one with the
// highest priority (the first of equals). A change of live camera blends over blendTime.
class CameraBrain final : public Component {
public:
    float blendTime = 0.5f;

    void Watch(std::vector<ObjectRef<CinemaCamera>> cameras) { cameras_ = std::move(cameras); }
    CinemaCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blendLeft_ > 0.0f; }

protected:
    void LateUpdate() override;

private:
    std::vector<ObjectRef<CinemaCamera>> cameras_;
    ObjectRef<CinemaCamera> live_;
    bool hasLive_ = false;
    float blendLeft_ = 0.0f;
};

}  // namespace Engine::Cameras
