#pragma once
#include "framework/core/Modules.h"

namespace Orvane::Saves {

// The save system. The application binds Engine::IFileSystem, Engine::IClock and
// SaveFolder; Engine::Crypto::IRandomBytes is optional.
class SavesInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string Name() const override { return "Orvane.Saves"; }
};

}  // namespace Orvane::Saves
