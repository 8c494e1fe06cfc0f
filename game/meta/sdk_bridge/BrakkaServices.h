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

// Which set of remote values the stand-in services hand out: a resource folder holding one
// <item>.json per remote item (bound by the application; "Remote" when unbound).
struct RemoteProfile {
    std::string folder;
};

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

// Starts the desktop services as soon as the project container is built (it is made
// eagerly): the start-up awaits their end of initialisation before the project kernel
// initialises. The store follows them.
class DesktopBrakkaStarter final {
public:
    using Inject = Engine::Di::Deps<Engine::Sdk::BrakkaLifecycle, Engine::Sdk::DesktopStore>;
    DesktopBrakkaStarter(std::shared_ptr<Engine::Sdk::BrakkaLifecycle> lifecycle,
                         std::shared_ptr<Engine::Sdk::DesktopStore> store);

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
