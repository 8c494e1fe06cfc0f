/*
 * Plain data for camera shakes: a kind to look them up by, the noise to play and its timing. The
 * noise is shared and read-only, so several shakes can use one.
 */
#pragma once
#include <memory>

#include "platform/cameras/VirtualCameras.h"

namespace Veltro::Modes {

enum class CameraType { None = 0, Home = 1, Game = 2, End = 3 };
enum class CameraShakeType { Light = 0, Heavy = 1 };

struct CameraNoise {
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;
    std::shared_ptr<const Engine::Cameras::NoiseProfile> shakeNoise;
};

struct CameraShake {
    CameraShakeType type = CameraShakeType::Light;
    std::shared_ptr<const CameraNoise> noise;
    float transitionTime = 0.3f;
    float duration = 0.5f;
};

}  // namespace Veltro::Modes
