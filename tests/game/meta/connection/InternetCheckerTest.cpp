/*
 * Checks how verification results become availability signals. The fixture subscribes to the
 * signal bus and stores each reported state, while the tests switch the network, ask the checker
 * for verification and step frames to let results arrive. A verifier has to be placed in the scene
 * before checking can start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "framework/core/Injection.h"
#include "game/meta/connection/InternetChecker.h"
#include "game/meta/connection/ReachabilityVerifier.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/reachability/Reachability.h"
#include "platform/signals/SignalInstaller.h"
#include "platform/tasks/TaskScheduler.h"

namespace Veltro::Granulo {
namespace {

// Pending maps to no value rather than to false, so a check still running is not mistaken for a
// lost connection.
TEST(InternetAvailability, OnlyAVerifiedConnectionIsAvailableAndPendingSaysNothing) {
    struct Case {
        VerifierStatus status;
        std::optional<bool> available;
    };
    for (const Case c : {Case{VerifierStatus::NetVerified, true}, Case{VerifierStatus::Offline, false},
                         Case{VerifierStatus::Error, false}, Case{VerifierStatus::Mismatch, false},
                         Case{VerifierStatus::PendingVerification, std::nullopt}})
        EXPECT_EQ(AvailabilityOf(c.status), c.available) << static_cast<int>(c.status);
}

// Keeps the network, checker and verifier within reach, so a test can drive one end and read the
// signals at the other.
class InternetCheck : public ::testing::Test {
protected:
    InternetCheck() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Loader");
        container.Install<Engine::SignalBusInstaller>();
        container.Bind<Engine::IReachability>().FromInstance(network);
        container.Install<InternetCheckerInstaller>();
        // Subscribed before the checker is resolved, so a signal sent as early as its creation
        // would be recorded too.
        changes = container.Resolve<Engine::SignalBus>()->Subscribe<InternetAvailabilityChanged>(
            [this](const InternetAvailabilityChanged& s) { states.push_back(s.State); });
        checker = container.Resolve<InternetChecker>();
    }
    ~InternetCheck() override {
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }
    // Adds a verifier to the current scene and gives it one frame. Tests that need checking to
    // start call this first.
    void PlaceVerifier() {
        Engine::GameObject& object = Engine::GameObject::Create("ReachabilityVerifier");
        object.SetActive(false);  // injected before it wakes, as in a scene
        verifier = &object.AddComponent<ReachabilityVerifier>();
        Orvane::Core::InjectTree(container, object);
        object.SetActive(true);
        app->Step();
    }

    std::unique_ptr<Engine::App> app;
    Engine::Di::Container container{"Project"};
    std::shared_ptr<Engine::DesktopReachability> network = std::make_shared<Engine::DesktopReachability>();
    std::shared_ptr<InternetChecker> checker;
    // Not owned: the component belongs to its game object, and the pointer stays null until
    // PlaceVerifier runs.
    ReachabilityVerifier* verifier = nullptr;
    Engine::SignalSubscription changes;
    // One entry per signal in order of arrival, with repeats kept.
    std::vector<bool> states;
};

// StartChecking tells the caller by returning false, while ForceReverification silently does
// nothing.
TEST_F(InternetCheck, WithoutAVerifierInTheSceneNothingStarts) {
    EXPECT_FALSE(checker->StartChecking());
    checker->ForceReverification();
    app->Step();
    EXPECT_TRUE(states.empty());
}

TEST_F(InternetCheck, ReportsEachVerificationAndFollowsTheNetworkGoingOffAndOn) {
    PlaceVerifier();
    app->Step();
    EXPECT_TRUE(states.empty()) << "the verifier waits to be asked";

    ASSERT_TRUE(checker->StartChecking());
    // The status turns pending within the call itself, but no signal goes out until a later frame
    // brings the result.
    EXPECT_EQ(verifier->Status(), VerifierStatus::PendingVerification);
    EXPECT_TRUE(states.empty());
    app->Step();
    EXPECT_EQ(states, (std::vector<bool>{true}));

    network->SetOnline(false);
    app->Step();
    app->Step();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(verifier->Status(), VerifierStatus::Offline);

    // The network is still off, so this adds a second false. Each finished verification is
    // reported, even when the state is the same as before.
    checker->ForceReverification();
    app->Step();
    EXPECT_EQ(states, (std::vector<bool>{true, false, false}));

    // Carrier data counts as online just as well. The exact count of one new true shows that the
    // further frames add no repeats.
    network->SetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    for (int i = 0; i < 5; ++i) app->Step();
    EXPECT_EQ(states, (std::vector<bool>{true, false, false, true}));
}

}  // namespace
}  // namespace Veltro::Granulo
