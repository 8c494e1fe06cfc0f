/*
 * Keeps a copy of the coin settings, reports whether a network is reachable, and runs a timed wait
 * of LoadsWaitSeconds. Copying the settings starts the wait, and CheckLoadsFinished restarts it
 * once they are in.
 */
#include "game/meta/sdk_bridge/TessivoController.h"

#include "game/meta/config/RemoteConfigs.h"
#include "platform/reachability/Reachability.h"

namespace Veltro::Granulo {

void TessivoController::Construct(std::shared_ptr<Engine::IReachability> reachability) {
    reachability_ = std::move(reachability);
}

void TessivoController::Awake() {
    ProvidedMono::Awake();
    RetryConnection();
}

// Without a reachability service the answer is false, the same as being offline.
bool TessivoController::CheckForInternet() const {
    return reachability_ && reachability_->InternetReachability() != Engine::NetworkReachability::NotReachable;
}

void TessivoController::RetryConnection() const {
    if (reachability_) (void)reachability_->InternetReachability();
}

void TessivoController::CoinConfiguration() {
    // Falls back to CoinConfig's default values while no configuration is loaded; coinConfigLoaded
    // becomes true either way.
    const CoinConfig config = CoinConfig::Config ? *CoinConfig::Config : CoinConfig{};
    hasIAPBasedCoins = config.hasIAPBasedCoins;
    initialCoins = config.initialCoins;
    coinConfigLoaded = true;
    StartLoadsWait();
}

void TessivoController::CheckLoadsFinished() {
    if (coinConfigLoaded) StartLoadsWait();
}

void TessivoController::StartLoadsWait() {
    // An older routine would clear waiting_ too early: restarted after 1 second, it would end at 2
    // while the new wait runs until 3.
    if (wait_) StopRoutine(wait_);
    waiting_ = true;
    wait_ = StartRoutine(WaitForLoads());
    // An empty handle means no routine will run to clear the flag, so it is cleared here.
    if (!wait_) waiting_ = false;
}

Engine::Routine TessivoController::WaitForLoads() {
    co_yield Engine::WaitForSeconds{LoadsWaitSeconds};
    waiting_ = false;
}

}  // namespace Veltro::Granulo
