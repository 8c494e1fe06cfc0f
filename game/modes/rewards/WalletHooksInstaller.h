#pragma once
#include "platform/di/Installer.h"

namespace Veltro::Granulo {

// The wallet's remote-configuration hooks, for the project container: the coin and
// life block providers and the initial coins.
class WalletHooksInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

// LevelRewardSettings from "Settings/Granulo".
class LevelRewardInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Veltro::Granulo
