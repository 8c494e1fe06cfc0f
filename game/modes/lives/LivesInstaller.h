#pragma once
#include "platform/di/Installer.h"

namespace Veltro::Granulo {

// The lives services shared by the modes: LifeSettings from "Settings/Granulo", the
// "LifeTimer" save, the timer (created eagerly) and the checker.
class LivesInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Veltro::Granulo
