#pragma once
#include "framework/core/Modules.h"

namespace Veltro::Granulo {

// "Game.Flow": the splash provider, the scenes and their loader, GameSceneLoaded and the
// start-up command bound to StartApp.
class GameFlowInstaller final : public Orvane::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string Name() const override { return "Game.Flow"; }
};

}  // namespace Veltro::Granulo
