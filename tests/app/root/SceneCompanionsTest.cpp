#include <gtest/gtest.h>

#include <vector>

#include "framework/utils/Provider.h"
#include "game/meta/connection/InternetChecker.h"
#include "game/meta/sdk_bridge/TessivoController.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"
#include "tests/app/root/support/ComposedGame.h"

namespace Veltro::Granulo {
namespace {

using Testing::ComposedGame;

// Pieces nothing in the flow acts on yet are there in the running game, on the stand-in network.
TEST_F(ComposedGame, TheRemoteConfigCompanionAndTheConnectionVerifierRunInTheGame) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return IsOpen("HomeWindow"); }, 10));

    TessivoController* tessivo = Project().Resolve<Orvane::Utils::IProvider<TessivoController>>()->Instance();
    ASSERT_NE(tessivo, nullptr);
    EXPECT_TRUE(tessivo->CheckForInternet());
    EXPECT_FALSE(tessivo->coinConfigLoaded);

    std::vector<bool> states;
    // Subscribes before checking starts, because the first result is announced too and belongs in
    // the expected list.
    auto changes = Project().Resolve<Engine::SignalBus>()->Subscribe<InternetAvailabilityChanged>(
        [&states](const InternetAvailabilityChanged& s) { states.push_back(s.State); });
    auto checker = Project().Resolve<InternetChecker>();
    ASSERT_TRUE(checker->StartChecking());
    // Time has to pass after each flip. Two flips without a run between them could go unnoticed
    // and leave the list short.
    RunSeconds(0.1);
    network_->SetOnline(false);
    RunSeconds(0.1);
    EXPECT_FALSE(tessivo->CheckForInternet());
    network_->SetOnline(true);
    RunSeconds(0.1);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace Veltro::Granulo
