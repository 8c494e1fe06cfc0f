#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Veltro::Granulo {

inline constexpr const char* SharedSettingsFolder = "Settings/Granulo";
inline constexpr int SharedCellPoolSize = 16000;

// What the three modes share: the cell pool, field settings, best score, shop and lives.
class GranuloParentInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

// The falling-block modes: windows, field, input, score, revive, effects and rewards.
class GranuloInstaller : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    virtual std::string SettingsFolder() const = 0;

protected:
    virtual void Revive(Engine::Di::Container& container);
};

class AlphaInstaller final : public GranuloInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string SettingsFolder() const override { return "Settings/Alpha"; }

protected:
    void Revive(Engine::Di::Container& container) override;
};

class BetaInstaller final : public GranuloInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string SettingsFolder() const override { return "Settings/Beta"; }

protected:
    void Revive(Engine::Di::Container& container) override;
};

// The shaped-field mode: its own list, with its own pause counter.
class GammaInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string SettingsFolder() const { return "Settings/Gamma"; }
};

// The shaped-field mode's analytics: the level survey's answer and controller, and the mode's
// analytics router (its play-time counter comes with the mode's ending listeners).
class GameModeAnalyticsInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

class AlphaLevelBasedInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};
class BetaLevelBasedInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};
class GammaLevelBasedInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

// The shared parent below the project and one child per mode, each exported into the project.
void InstallModeTree(Engine::Di::Container& project);

}  // namespace Veltro::Granulo
