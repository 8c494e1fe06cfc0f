/*
 * Tests camera switching, shaking and blending on real scene objects, with frames stepped by a
 * real App. The fixture builds four cameras under one controller, and a brain that watches them.
 * Tests give the controller commands, let time pass with Seconds and read the state back from the
 * cameras, their noise stages or the brain. The app, tweens and time are shared engine state, so
 * the destructor clears them for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/Provider.h"
#include "game/modes/cameras/GameCamerasController.h"
#include "platform/cameras/VirtualCameras.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/tweens/TweenManager.h"

namespace Veltro::Modes {
namespace {

using Engine::Cameras::CameraBrain;
using Engine::Cameras::CinemaCamera;

class CamerasTest : public ::testing::Test {
protected:
    CamerasTest() {
        Engine::SceneManager::CreateScene("Game");
        Engine::GameObject& main = Engine::GameObject::Create("MainCamera");
        brain = &main.AddComponent<CameraBrain>();
        Engine::GameObject& holder = Engine::GameObject::Create("Cameras");
        holder.SetActive(false);  // wakes after it is wired, like a scene
        controller = &holder.AddComponent<GameCamerasController>();
        controller->Construct(registry);
        controller->MainCamera = &main;
        std::vector<Engine::ObjectRef<CinemaCamera>> watched;
        // The order fixes the indexes used by Camera and Noise: 0 is Home, 1 and 2 are both Game,
        // 3 is End. Two cameras of one type are needed to show which of them becomes current.
        for (auto [name, type] : {std::pair{"Home", CameraType::Home}, {"Game", CameraType::Game},
                                  {"Game2", CameraType::Game}, {"End", CameraType::End}}) {
            Engine::GameObject& object = Engine::GameObject::Create(name);
            auto& cinema = object.AddComponent<CinemaCamera>();
            // End is left without a noise stage for the test of shaking a camera that has none.
            // Noise(3) must therefore not be called, since it dereferences the stage.
            if (type != CameraType::End) cinema.AddNoise();
            auto& camera = object.AddComponent<VirtualCamera>();
            camera.type = type;
            camera.camera = &cinema;
            controller->cameras.push_back(&camera);
            watched.push_back(&cinema);
        }
        brain->Watch(watched);
        // The controller is constructed and has its main camera and camera list by now, so it can
        // wake.
        holder.SetActive(true);
        auto noise = std::make_shared<CameraNoise>();
        // These gains are the peaks that the shake test expects halfway through the ramp.
        noise->amplitudeGain = 2.0f;
        noise->frequencyGain = 4.0f;
        noise->shakeNoise = std::make_shared<Engine::Cameras::NoiseProfile>(Engine::Cameras::NoiseProfile{"6D Shake"});
        auto heavy = std::make_shared<CameraShake>();
        heavy->type = CameraShakeType::Heavy;
        heavy->noise = noise;
        // Heavy is the single shake on offer, so asking for Light finds nothing.
        controller->shakes = {heavy};
    }
    ~CamerasTest() override {
        // The app goes first, while the engine services it may still use are up.
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    VirtualCamera& Camera(int i) { return *controller->cameras.at(static_cast<std::size_t>(i)).Get(); }
    Engine::Cameras::NoiseStage& Noise(int i) { return *Camera(i).camera->Noise(); }
    std::vector<bool> Active() {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) out.push_back(Camera(i).IsActive());
        return out;
    }
    // Steps whole frames, so it can run past the asked time by up to one frame. The small margin
    // keeps rounding in the summed frame times from adding a frame, and the checks on the gains
    // allow a tolerance for the rest.
    void Seconds(double s) {
        const double end = Engine::Time::time() + s;
        while (Engine::Time::time() < end - 1e-6) app->Step();
    }

    // Created by its initialiser, so the app exists before the constructor body makes the scene.
    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    std::shared_ptr<Orvane::Utils::Provider<GameCamerasController>> registry =
        std::make_shared<Orvane::Utils::Provider<GameCamerasController>>();
    CameraBrain* brain = nullptr;
    GameCamerasController* controller = nullptr;
};

TEST_F(CamerasTest, RegistersInItsProvider) { EXPECT_EQ(registry->Instance(), controller); }

TEST_F(CamerasTest, SwitchingActivatesExactlyTheTypeAndTheLastBecomesCurrent) {
    Engine::GameObject& target = Engine::GameObject::Create("Target");
    controller->SwitchCameraTo(CameraType::Game, &target.transform());
    // Both Game cameras switch on, and the second, being last in the list, is the current one.
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(controller->CurrentCamera(), &Camera(2));
    EXPECT_EQ(controller->CurrentCameraType(), CameraType::Game);
    EXPECT_EQ(Camera(2).camera->lookAt.Get(), &target.transform());

    controller->SwitchCameraTo(CameraType::None);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(controller->CurrentCamera(), &Camera(2)) << "no camera of the type keeps the current one";
    EXPECT_EQ(Camera(2).camera->lookAt.Get(), nullptr) << "the look target is cleared on switching";
    EXPECT_EQ(controller->CurrentCameraType(), CameraType::None);

    // Lookup by type returns the first match, index 1, whereas switching leaves the last match
    // current.
    EXPECT_EQ(&controller->GetCamera(CameraType::Game), &Camera(1));
    // End was added last, so this removes the one camera of that type and the lookup has to throw.
    controller->cameras.pop_back();
    EXPECT_THROW(controller->GetCamera(CameraType::End), std::out_of_range);
}

TEST_F(CamerasTest, ShakeRampsTheGainsUpAndDownThenEnds) {
    controller->SwitchCameraTo(CameraType::Home);
    controller->ShakeCamera(CameraShakeType::Light);  // no such shake: nothing
    EXPECT_FALSE(Camera(0).IsShaking());

    controller->ShakeCamera(CameraShakeType::Heavy);
    EXPECT_TRUE(Camera(0).IsShaking());
    EXPECT_FALSE(Camera(1).IsShaking()) << "inactive cameras do not shake";
    EXPECT_EQ(Noise(0).profile->name, "6D Shake");
    // 0.15 s is the top of the ramp, where both gains reach the values of the profile.
    Seconds(0.15);
    EXPECT_NEAR(Noise(0).amplitudeGain, 2.0f, 0.05f);
    EXPECT_NEAR(Noise(0).frequencyGain, 4.0f, 0.1f);
    Seconds(0.15);
    EXPECT_NEAR(Noise(0).amplitudeGain, 0.0f, 0.05f);
    // The gains are back to zero after 0.3 s, but the shake still counts as running; it is over by
    // 0.82 s.
    EXPECT_TRUE(Camera(0).IsShaking());
    Seconds(0.52);
    EXPECT_FALSE(Camera(0).IsShaking());
}

TEST_F(CamerasTest, DeactivatingAShakingCameraCalmsIt) {
    controller->SwitchCameraTo(CameraType::Home);
    controller->ShakeCamera(CameraShakeType::Heavy);
    // Stops in the middle of the upward ramp, so the gain is not zero when the camera is switched
    // off.
    Seconds(0.1);
    controller->SwitchCameraTo(CameraType::Game);
    EXPECT_FALSE(Camera(0).IsShaking());
    EXPECT_EQ(Noise(0).amplitudeGain, 0.0f);
    // Long enough for the rest of the ramp. A tween left alive would raise the gain again in this
    // time.
    Seconds(0.3);
    EXPECT_EQ(Noise(0).amplitudeGain, 0.0f);
}

TEST_F(CamerasTest, ACameraWithoutNoiseLogsAndDoesNotShake) {
    std::vector<std::string> errors;
    // The subscription is declared after the list it fills, so it ends before the list is
    // destroyed.
    auto sub = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    controller->SwitchCameraTo(CameraType::End);
    controller->ShakeCamera(CameraShakeType::Heavy);
    EXPECT_FALSE(Camera(3).IsShaking());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CamerasTest, WaitForEndOfBlendWaitsTwoFramesThenForTheBlend) {
    controller->SwitchCameraTo(CameraType::Home);
    // Lets the brain take Home as its live camera, so the next switch has a camera to blend from.
    app->Step();
    brain->blendTime = 0.25f;
    controller->SwitchCameraTo(CameraType::End);
    Engine::Task<void> task = controller->WaitForEndOfBlend();
    app->Step();
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->LiveCamera(), Camera(3).camera.Get());
    // Still within the 0.25 s blend. The next 0.1 s carries the time past its end, and then the
    // task completes.
    Seconds(0.2);
    EXPECT_FALSE(task.IsCompleted());
    Seconds(0.1);
    EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
}  // namespace Veltro::Modes
