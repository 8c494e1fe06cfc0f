#pragma once
#include "framework/core/Modules.h"

namespace Orvane::Core {

// Declares the StartApp signal.
class CoreInstaller final : public ModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string Name() const override { return "Orvane.Core"; }
};

}  // namespace Orvane::Core
