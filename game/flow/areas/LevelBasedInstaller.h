#pragma once
#include "framework/core/Modules.h"

namespace Veltro::LevelBased {

// "Game.LevelBased": the provider of the level parent that a scene registers.
class LevelBasedInstaller final : public Orvane::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string Name() const override { return "Game.LevelBased"; }
};

}  // namespace Veltro::LevelBased
