/*
 * Switches a scene camera on or off and shakes it through its noise stage. SetActive passes only
 * real state changes to SetActiveInternal, which also ends a running shake. SetShake either calms
 * the stage at once or starts the Noise routine, which hands both gains to TweenGains one phase at
 * a time. The routine handle, the two tweens and isShaking_ are the shared state, so a new shake
 * has to stop the old routine and tweens before it starts its own.
 */
#include "game/modes/cameras/VirtualCamera.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Veltro::Modes {

bool VirtualCamera::IsActive() const {
    const Engine::Cameras::CinemaCamera* c = camera.Get();
    return c && c->gameObject().activeSelf();
}

void VirtualCamera::SetActive(bool active) {
    // IsActive is false for a missing camera too, so the reference is tested first; otherwise
    // SetActive(true) would go on with nothing to switch.
    if (!camera || active == IsActive()) return;
    SetActiveInternal(active);
}

void VirtualCamera::SetActiveInternal(bool active) {
    if (Engine::Cameras::CinemaCamera* c = camera.Get()) c->gameObject().SetActive(active);
    // The routine is stopped before SetShake(nullptr), which kills the tweens and zeroes the gains
    // but leaves the routine itself alone.
    if (noiseRoutine_ && Engine::World::Require().Routines().IsRunning(noiseRoutine_)) {
        StopRoutine(noiseRoutine_);
        noiseRoutine_ = {};
        SetShake(nullptr);
    }
}

void VirtualCamera::SetShake(std::shared_ptr<const CameraShake> shake) {
    Engine::Cameras::CinemaCamera* c = camera.Get();
    Engine::Cameras::NoiseStage* noise = c ? c->Noise() : nullptr;
    if (!noise) {
        Engine::Log::Error("Camera " + gameObject().name() + " has no noise stage: add its noise settings to shake it");
        isShaking_ = false;
        return;
    }
    if (!shake || !shake->noise) {
        KillTweens();
        isShaking_ = false;
        noise->amplitudeGain = 0.0f;
        noise->frequencyGain = 0.0f;
        return;
    }
    // A second shake replaces the first: two live routines would fight over the gains, and the
    // older one would clear isShaking_ too early.
    if (noiseRoutine_) StopRoutine(noiseRoutine_);
    KillTweens();
    noiseRoutine_ = StartRoutine(Noise(std::move(shake)));
}

// Ramps the gains up over half the transition, back down over the other half, then
// holds the shake for its duration. Stopped with this component.
Engine::Routine VirtualCamera::Noise(std::shared_ptr<const CameraShake> shake) {
    // With transitionTime 0.4 and duration 1, the gains peak at 0.2 s, are back at zero at 0.4 s,
    // and isShaking_ clears at 1.4 s.
    const float half = shake->transitionTime * 0.5f;
    if (Engine::Cameras::NoiseStage* noise = camera ? camera->Noise() : nullptr) noise->profile = shake->noise->shakeNoise;
    isShaking_ = true;
    TweenGains(shake->noise->amplitudeGain, shake->noise->frequencyGain, half);
    co_yield Engine::WaitForSeconds{half};
    TweenGains(0.0f, 0.0f, half);
    co_yield Engine::WaitForSeconds{half};
    co_yield Engine::WaitForSeconds{shake->duration};
    isShaking_ = false;
}

void VirtualCamera::TweenGains(float amplitude, float frequency, float duration) {
    KillTweens();
    Engine::ObjectRef<Engine::Cameras::CinemaCamera> target = camera;
    // The stage is looked up again on every read and write because the camera may go away in
    // mid-tween; then reads give 0 and writes do nothing.
    auto stage = [target] { return target ? target->Noise() : nullptr; };
    amplitudeTween_ = Engine::Tween::To([stage] { return stage() ? stage()->amplitudeGain : 0.0f; },
                                        [stage](float v) {
                                            if (auto* s = stage()) s->amplitudeGain = v;
                                        },
                                        amplitude, duration)
                          .SetTarget(*this);
    frequencyTween_ = Engine::Tween::To([stage] { return stage() ? stage()->frequencyGain : 0.0f; },
                                        [stage](float v) {
                                            if (auto* s = stage()) s->frequencyGain = v;
                                        },
                                        frequency, duration)
                          .SetTarget(*this);
}

void VirtualCamera::KillTweens() {
    amplitudeTween_.Kill();
    frequencyTween_.Kill();
}

void VirtualCamera::ResetLook() {
    if (Engine::Cameras::CinemaCamera* c = camera.Get()) {
        c->lookAt = nullptr;
        c->follow = nullptr;
    }
}

void VirtualCamera::LookAt(Engine::Transform* target) {
    if (Engine::Cameras::CinemaCamera* c = camera.Get()) {
        c->lookAt = target;
        c->follow = target;
    }
}

void VirtualCamera::OnDestroy() { KillTweens(); }

}  // namespace Veltro::Modes
