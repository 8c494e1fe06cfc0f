#pragma once
#include <memory>

#include "framework/utils/ProvidedMono.h"
#include "platform/engine/Routine.h"
#include "platform/reachability/Reachability.h"

namespace Veltro::Granulo {

// The remote-configuration service's scene companion: it keeps a copy of the coin
// configuration and answers whether the device is connected. Nothing in the game acts on it.
class TessivoController : public Orvane::Utils::ProvidedMono<TessivoController> {
public:
    static constexpr float LoadsWaitSeconds = 2.0f;

    void Construct(std::shared_ptr<Engine::IReachability> reachability);

    // Any reachability counts as connected.
    bool CheckForInternet() const;
    void RetryConnection() const;
    // Copies the coin configuration in force, then waits out the loads.
    void CoinConfiguration();
    // Waits out the loads once the coin configuration is in.
    void CheckLoadsFinished();
    // Whether a wait for the loads is running.
    bool WaitingForLoads() const { return waiting_; }

    bool hasIAPBasedCoins = false;
    int initialCoins = 0;
    bool coinConfigLoaded = false;

protected:
    void Awake() override;

private:
    void StartLoadsWait();
    Engine::Routine WaitForLoads();

    std::shared_ptr<Engine::IReachability> reachability_;
    Engine::RoutineHandle wait_;
    bool waiting_ = false;
};

}  // namespace Veltro::Granulo
