#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "framework/core/Modules.h"
#include "game/meta/config/Brakka.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Engine::Sdk {
class BrakkaLifecycle;
class DesktopStore;
class IBrakkaLifecycle;
class IBrakkaRemoteValues;
}  // namespace Engine::Sdk

namespace Veltro::Granulo {

// Feeds the remote configuration items from the publisher services.
class BrakkaRemoteConfig final : public IBrakkaRemoteConfig {
public:
    using Contracts = std::tuple<IBrakkaRemoteConfig>;
    using Inject = Engine::Di::Deps<Engine::Sdk::IBrakkaLifecycle, Engine::Sdk::IBrakkaRemoteValues>;
    BrakkaRemoteConfig(std::shared_ptr<Engine::Sdk::IBrakkaLifecycle> lifecycle,
                       std::shared_ptr<Engine::Sdk::IBrakkaRemoteValues> values)
        : lifecycle_(std::move(lifecycle)), values_(std::move(values)) {}

    void SubscribeOnInitFinishedEvent(std::function<void(const BrakkaInitResult&)> callback) override;
    std::optional<std::string> ItemValues(std::string_view key) const override;

private:
    std::shared_ptr<Engine::Sdk::IBrakkaLifecycle> lifecycle_;
    std::shared_ptr<Engine::Sdk::IBrakkaRemoteValues> values_;
};

// Starts the desktop services when the project initialises; the store follows them.
class DesktopBrakkaStarter final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<Engine::Sdk::BrakkaLifecycle, Engine::Sdk::DesktopStore>;
    DesktopBrakkaStarter(std::shared_ptr<Engine::Sdk::BrakkaLifecycle> lifecycle,
                         std::shared_ptr<Engine::Sdk::DesktopStore> store)
        : lifecycle_(std::move(lifecycle)), store_(std::move(store)) {}

    void Initialize() override;

private:
    std::shared_ptr<Engine::Sdk::BrakkaLifecycle> lifecycle_;
    std::shared_ptr<Engine::Sdk::DesktopStore> store_;
};

// The publisher-services module: the desktop services, the remote configuration feed
// and the provider of the bridge.
class BrakkaInstaller final : public Orvane::Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brakka"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Veltro::Granulo
