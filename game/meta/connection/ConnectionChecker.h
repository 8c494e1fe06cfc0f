#pragma once
#include <memory>

#include "game/meta/connection/CheckConnectionSettings.h"
#include "platform/di/Container.h"
#include "platform/reachability/Reachability.h"
#include "platform/tasks/Task.h"

namespace Veltro::Granulo {

// Answers whether the device is connected and waits until it is.
class ConnectionChecker {
public:
    using Inject = Engine::Di::Deps<CheckConnectionSettings, Engine::IReachability>;
    ConnectionChecker(std::shared_ptr<CheckConnectionSettings> settings, std::shared_ptr<Engine::IReachability> reachability);

    bool ShouldCheckConnection() const { return settings_->shouldCheckConnection; }

    // Connected, or checking is off.
    bool IsConnected() const;
    // Completes at once with IsConnected().
    Engine::Task<bool> CheckConnection() const;
    // Completes on the first frame that finds any reachability; no time-out.
    Engine::Task<void> WaitForConnection(Engine::CancellationToken token = {}) const;

private:
    std::shared_ptr<CheckConnectionSettings> settings_;
    std::shared_ptr<Engine::IReachability> reachability_;
};

}  // namespace Veltro::Granulo
