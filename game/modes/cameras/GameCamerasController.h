#pragma once
#include <memory>
#include <vector>

#include "framework/utils/ProvidedMono.h"
#include "game/modes/cameras/CameraShake.h"
#include "game/modes/cameras/VirtualCamera.h"
#include "platform/tasks/Task.h"

namespace Veltro::Modes {

// The game's cameras, set up in the scene. The bound flow never switches or shakes them.
class GameCamerasController final : public Orvane::Utils::ProvidedMono<GameCamerasController> {
public:
    std::vector<std::shared_ptr<const CameraShake>> shakes;
    std::vector<Engine::ObjectRef<VirtualCamera>> cameras;
    Engine::ObjectRef<Engine::GameObject> MainCamera;

    CameraType CurrentCameraType() const { return currentCameraType_; }
    VirtualCamera* CurrentCamera() const { return currentCamera_.Get(); }

    // Activates exactly the cameras of the type; the last of them becomes current.
    void SwitchCameraTo(CameraType type);
    // The same, then the current camera looks at and follows the target.
    void SwitchCameraTo(CameraType type, Engine::Transform* lookTarget);
    // Every active camera not shaking yet gets the first shake of the type.
    void ShakeCamera(CameraShakeType type);
    // The first camera of the type; throws std::out_of_range when there is none.
    VirtualCamera& GetCamera(CameraType type) const;
    // Two frames, then until the main camera stops blending.
    Engine::Task<void> WaitForEndOfBlend();

protected:
    void Awake() override;

private:
    static Engine::Task<void> WaitForBlend(Engine::ObjectRef<Engine::Cameras::CameraBrain> brain,
                                           Engine::CancellationToken token);

    CameraType currentCameraType_ = CameraType::None;
    Engine::ObjectRef<VirtualCamera> currentCamera_;
    Engine::ObjectRef<Engine::Cameras::CameraBrain> brain_;
};

}  // namespace Veltro::Modes
