/*
 * Switches between the game's virtual cameras by type, shakes the active ones and lets callers
 * wait until a blend is over. Cameras are scene references, so unset entries are skipped
 * throughout.
 */
#include "game/modes/cameras/GameCamerasController.h"

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/tasks/Awaiters.h"

namespace Veltro::Modes {

void GameCamerasController::Awake() {
    ProvidedMono::Awake();
    if (Engine::GameObject* main = MainCamera.Get()) brain_ = main->GetComponent<Engine::Cameras::CameraBrain>();
}

void GameCamerasController::SwitchCameraTo(CameraType type) {
    // The outgoing camera drops its look target before the switch, so it does not return later
    // still aimed at it.
    if (VirtualCamera* current = currentCamera_.Get()) current->ResetLook();
    for (const auto& ref : cameras) {
        VirtualCamera* camera = ref.Get();
        if (!camera) continue;
        const bool match = camera->type == type;
        if (match) currentCamera_ = camera;
        // Runs for every camera, so those of other types are turned off in the same pass.
        camera->SetActive(match);
    }
    currentCameraType_ = type;
}

void GameCamerasController::SwitchCameraTo(CameraType type, Engine::Transform* lookTarget) {
    SwitchCameraTo(type);
    // Must follow the switch, which is what makes the new camera current.
    if (VirtualCamera* current = currentCamera_.Get()) current->LookAt(lookTarget);
}

void GameCamerasController::ShakeCamera(CameraShakeType type) {
    std::shared_ptr<const CameraShake> shake;
    for (const auto& s : shakes) {
        // The first shake of the type wins; later duplicates are ignored.
        if (s && s->type == type) {
            shake = s;
            break;
        }
    }
    if (!shake) return;
    for (const auto& ref : cameras) {
        VirtualCamera* camera = ref.Get();
        // A camera already shaking keeps its current shake instead of restarting.
        if (camera && camera->IsActive() && !camera->IsShaking()) camera->SetShake(shake);
    }
}

VirtualCamera& GameCamerasController::GetCamera(CameraType type) const {
    for (const auto& ref : cameras) {
        if (VirtualCamera* camera = ref.Get(); camera && camera->type == type) return *camera;
    }
    throw std::out_of_range("No camera of type " + std::to_string(static_cast<int>(type)));
}

Engine::Task<void> GameCamerasController::WaitForEndOfBlend() {
    return WaitForBlend(brain_, Engine::CancellationToken::Of(*this));
}

// Takes the brain and token by value, so the suspended wait reads nothing from the controller.
Engine::Task<void> GameCamerasController::WaitForBlend(Engine::ObjectRef<Engine::Cameras::CameraBrain> brain,
                                                       Engine::CancellationToken token) {
    // Two frames give a switch made just before the call time to start its blend; checked at once,
    // the wait could end too early.
    co_await Engine::NextFrame(token);
    co_await Engine::NextFrame(token);
    // A missing brain counts as finished, so the wait can't hang on it.
    const auto blendOver = [brain] { return !brain || !brain->IsBlending(); };
    co_await Engine::WaitUntil(blendOver, token);
}

}  // namespace Veltro::Modes
