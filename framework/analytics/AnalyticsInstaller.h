#pragma once
#include <string>

#include "framework/core/Modules.h"

namespace Orvane::Analytics {

// The analytics service over every bound platform.
class AnalyticsInstaller final : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Orvane.Analytics"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

// The debug-log platform; debug builds only.
class DebugLogAnalyticsInstaller final : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Orvane.Analytics.DebugLog"; }
    Core::BuildType SupportedBuildType() const override { return Core::BuildType::Debug; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Orvane::Analytics
