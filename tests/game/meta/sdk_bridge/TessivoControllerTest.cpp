/*
 * Checks a controller that reports internet reachability, copies a remote coin item into its own
 * fields and then stays in a waiting state for about two seconds. The fixture builds the scene
 * object by hand, with a provider and a reachability source that the tests keep hold of and can
 * change. Tests advance game time by stepping frames, so the wait is measured without sleeping.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/utils/Provider.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/sdk_bridge/TessivoController.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/reachability/Reachability.h"
#include "platform/tasks/TaskScheduler.h"

namespace Veltro::Granulo {
namespace {

using Engine::NetworkReachability;

class Tessivo : public ::testing::Test {
protected:
    Tessivo() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        // Filled before it wakes, as the scene's injection does.
        auto& object = Engine::GameObject::Create("TessivoController");
        object.SetActive(false);
        controller = &object.AddComponent<TessivoController>();
        // The base overload is named in full because the controller's own Construct hides it. It
        // hands over the provider the controller registers with on waking, so it has to run before
        // SetActive(true).
        controller->Orvane::Utils::ProvidedMono<TessivoController>::Construct(provider);
        controller->Construct(network);
        object.SetActive(true);
        app->Step();
    }
    ~Tessivo() override {
        // The remote item is static and would otherwise carry over into the next test. The app is
        // destroyed before the scheduler and the global state are reset, so the scene's objects go
        // first.
        CoinConfig::Config.reset();
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }
    // Steps frames for about the given seconds of game time.
    void Run(float seconds) {
        // Counts 120 frames as one second and drops a fraction of a frame: 1.5 gives 180 frames.
        const int frames = static_cast<int>(seconds * 120.0f);
        for (int i = 0; i < frames; ++i) app->Step();
    }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Orvane::Utils::Provider<TessivoController>> provider =
        std::make_shared<Orvane::Utils::Provider<TessivoController>>();
    std::shared_ptr<Engine::DesktopReachability> network = std::make_shared<Engine::DesktopReachability>();
    TessivoController* controller = nullptr;
};

TEST_F(Tessivo, RegistersWhenItWakesAndCountsAnyReachabilityAsConnected) {
    EXPECT_EQ(provider->Instance(), controller);
    struct Case {
        NetworkReachability state;
        bool connected;
    };
    for (const Case c : {Case{NetworkReachability::NotReachable, false},
                         Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                         Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        // The same network object changes under the controller, so an answer cached from the
        // previous case would fail here.
        network->SetReachability(c.state);
        EXPECT_EQ(controller->CheckForInternet(), c.connected) << static_cast<int>(c.state);
        controller->RetryConnection();
    }
    // Neither the checks nor the retries in the loop count as loading the coin item.
    EXPECT_FALSE(controller->coinConfigLoaded);
}

TEST_F(Tessivo, CoinConfigurationCopiesTheRemoteItemAndWaitsTwoSeconds) {
    controller->CheckLoadsFinished();
    EXPECT_FALSE(controller->WaitingForLoads()) << "nothing loaded yet";

    CoinConfig::Config = std::make_shared<CoinConfig>();
    CoinConfig::Config->hasIAPBasedCoins = true;
    CoinConfig::Config->initialCoins = 120;
    controller->CoinConfiguration();
    EXPECT_TRUE(controller->hasIAPBasedCoins);
    EXPECT_EQ(controller->initialCoins, 120);
    EXPECT_TRUE(controller->coinConfigLoaded);
    EXPECT_TRUE(controller->WaitingForLoads());
    // 180 frames fall short of two seconds; the next 84 bring the total to 264, about 2.2 seconds.
    Run(1.5f);
    EXPECT_TRUE(controller->WaitingForLoads());
    Run(0.7f);
    EXPECT_FALSE(controller->WaitingForLoads());

    // The loaded flag is still set, so another check starts a new wait.
    controller->CheckLoadsFinished();
    EXPECT_TRUE(controller->WaitingForLoads());
}

TEST_F(Tessivo, WithoutARemoteItemTheCopyIsTheDefaults) {
    // Starts from true so that the false below proves the field was overwritten.
    controller->hasIAPBasedCoins = true;
    controller->CoinConfiguration();
    EXPECT_FALSE(controller->hasIAPBasedCoins);
    EXPECT_EQ(controller->initialCoins, 0);
    EXPECT_TRUE(controller->coinConfigLoaded);
}

}  // namespace
}  // namespace Veltro::Granulo
