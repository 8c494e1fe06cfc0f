#pragma once
#include <memory>

#include "game/meta/config/Brakka.h"
#include "platform/di/Container.h"
#include "platform/tasks/Task.h"

namespace Veltro::Granulo {

// Fills the remote configuration items once the publisher services are ready.
class IRemoteConfigsController {
public:
    virtual ~IRemoteConfigsController() = default;
    virtual Engine::Task<void> Initialize() = 0;
};

class ZelvoRemoteConfigsController final : public IRemoteConfigsController {
public:
    using Inject = Engine::Di::Deps<IBrakkaRemoteConfig>;
    explicit ZelvoRemoteConfigsController(std::shared_ptr<IBrakkaRemoteConfig> sdk) : sdk_(std::move(sdk)) {}

    Engine::Task<void> Initialize() override;
    // Completes when the services report the end of their initialisation.
    Engine::Task<void> Init();
    // Loads CoinConfig, LivesConfig, BrakkaConfig, EconomyConfig and GoalFactorConfig, in that order.
    void PrepareConfigs();

private:
    std::shared_ptr<IBrakkaRemoteConfig> sdk_;
};

}  // namespace Veltro::Granulo
