#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Installer.h"

namespace Orvane::Core {

// Bit masks: a module applies when its mask shares a bit with the build's value.
enum class BuildType : std::int32_t { Debug = 1, Release = 2, Any = 3 };
enum class PlatformType : std::int32_t { Editor = 1, IOS = 2, Android = 4, Mobile = 6, Any = 7 };

constexpr bool SharesBit(BuildType a, BuildType b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}
constexpr bool SharesBit(PlatformType a, PlatformType b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

// A named group of bindings with the builds and platforms it applies to.
class IModuleInstaller {
public:
    virtual ~IModuleInstaller() = default;
    virtual std::string Name() const = 0;
    virtual Engine::Di::Installer& ContextInstaller() = 0;
    virtual BuildType SupportedBuildType() const = 0;
    virtual PlatformType SupportedPlatformType() const = 0;
};

// Base of every module: an installer that is its own context installer. A module that
// needs dependencies also derives from Injectable<Self> and declares Construct.
class ModuleInstaller : public Engine::Di::Installer, public IModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override = 0;
    std::string Name() const override = 0;
    BuildType SupportedBuildType() const override { return BuildType::Any; }
    PlatformType SupportedPlatformType() const override { return PlatformType::Any; }

    Engine::Di::Installer& ContextInstaller() final { return *this; }
};

using ModuleList = std::vector<std::shared_ptr<IModuleInstaller>>;

// The project container's installer: the signal bus, then the modules that apply to
// this build and platform, in list order; logs which are active.
class ModulesInitializer final : public Engine::Di::Installer {
public:
    // The ordered module list; set once before the first scene loads.
    static void SetModules(ModuleList modules);
    // The list as it stands: filtered once the initializer has installed.
    static const ModuleList& Modules();

    void InstallBindings(Engine::Di::Container& container) override;

    bool ActiveInCurrentBuild(const IModuleInstaller& module) const;
    bool ActiveInCurrentPlatform(const IModuleInstaller& module) const;

    BuildType CurrentBuildType() const { return buildType_; }
    PlatformType CurrentPlatformType() const { return platformType_; }

private:
    void RunModulesFilter();
    void InstallModules(Engine::Di::Container& container);
    void LogActiveModules() const;

    BuildType buildType_ = BuildType::Release;
    PlatformType platformType_ = PlatformType::Android;
};

}  // namespace Orvane::Core
