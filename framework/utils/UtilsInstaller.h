#pragma once
#include "framework/core/Modules.h"

namespace Orvane::Utils {

// The frame-routine runner, the application events relay and the injecting factory.
class UtilsInstaller final : public Orvane::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string Name() const override { return "Orvane.Utils"; }
};

}  // namespace Orvane::Utils
