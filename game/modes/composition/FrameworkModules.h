#pragma once
#include "framework/core/Modules.h"

namespace Orvane::Input {

// "Orvane.Input": the gesture provider over the engine's input system (bound by the app,
// or one of its own), the hot keys, the joystick and the gesture thresholds.
class InputInstaller final : public Core::ModuleInstaller {
public:
    static constexpr const char* SettingsFolder = "Settings/Input";
    std::string Name() const override { return "Orvane.Input"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Orvane::Input

namespace Orvane::Ui {

// "Orvane.Ui": the project's window creator.
class UiInstaller final : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Orvane.Ui"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Orvane::Ui
