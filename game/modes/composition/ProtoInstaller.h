/*
 * Declares the module that ModulesHolder places last in its list; its folder constant locates the
 * connection check settings.
 */
#pragma once
#include "framework/core/Modules.h"

namespace Veltro::Granulo {

// "Game.Proto": the game's project-level services.
class ProtoInstaller final : public Orvane::Core::ModuleInstaller {
public:
    static constexpr const char* SettingsFolder = "Settings";
    std::string Name() const override { return "Game.Proto"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Veltro::Granulo
