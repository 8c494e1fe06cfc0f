#pragma once
#include <string>

#include "framework/core/Modules.h"

namespace Veltro::Granulo {

// "Game.Shop": the shop, its buyers and price providers, the skin providers, the
// shop settings from "Settings/Shop" and the shop signals, purchases scheduling saves.
class ShopInstaller final : public Orvane::Core::ModuleInstaller {
public:
    static constexpr const char* SettingsFolder = "Settings/Shop";

    std::string Name() const override { return "Game.Shop"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Veltro::Granulo
