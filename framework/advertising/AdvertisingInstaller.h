#pragma once
#include <memory>
#include <string>

#include "framework/advertising/AdInterfaces.h"
#include "framework/core/Modules.h"
#include "platform/di/Container.h"

namespace Orvane::DebugPanel {
class DebugOptionsRouter;
}

namespace Orvane::Advertising {

// Created at start so that the facade and the availability switch exist from the start.
class AdvertisingInitializer final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<IAdvertiser, Engine::Di::Optional<DebugPanel::DebugOptionsRouter>,
                                    IInterstitialsAvailabilityController>;
    AdvertisingInitializer(std::shared_ptr<IAdvertiser> advertiser, std::shared_ptr<DebugPanel::DebugOptionsRouter> debugOptions,
                           std::shared_ptr<IInterstitialsAvailabilityController> availability)
        : advertiser_(std::move(advertiser)), debugOptions_(std::move(debugOptions)), availability_(std::move(availability)) {}
    void Initialize() override {}

private:
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<DebugPanel::DebugOptionsRouter> debugOptions_;
    std::shared_ptr<IInterstitialsAvailabilityController> availability_;
};

// The facade and its services; binds no providers (a later module supplies them).
class AdvertisingInstaller final : public Core::ModuleInstaller {
public:
    static constexpr const char* SettingsFolder = "Settings/Advertising";
    std::string Name() const override { return "Advertising"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Orvane::Advertising
