#pragma once
#include <memory>

#include "game/modes/cameras/CameraShake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/tweens/Tween.h"

namespace Veltro::Modes {

// A typed game camera over a virtual camera of the scene.
class VirtualCamera : public Engine::Component {
public:
    CameraType type = CameraType::None;
    Engine::ObjectRef<Engine::Cameras::CinemaCamera> camera;

    bool IsShaking() const { return isShaking_; }
    bool IsActive() const;
    // Only a change of the wrapped camera's active state does anything.
    virtual void SetActive(bool active);
    // Null (or a shake without noise) calms the camera at once.
    virtual void SetShake(std::shared_ptr<const CameraShake> shake);
    void ResetLook();
    void LookAt(Engine::Transform* target);

protected:
    virtual void SetActiveInternal(bool active);
    void OnDestroy() override;

private:
    Engine::Routine Noise(std::shared_ptr<const CameraShake> shake);
    void TweenGains(float amplitude, float frequency, float duration);
    void KillTweens();

    bool isShaking_ = false;
    Engine::RoutineHandle noiseRoutine_;
    Engine::Tween amplitudeTween_;
    Engine::Tween frequencyTween_;
};

}  // namespace Veltro::Modes
