#pragma once
#include <string>

#include "framework/core/Modules.h"

namespace Orvane::Feedbacks {

// Sounds, vibrations, the sound pool, FeedbackSettings from "Settings", the two saved
// switch records and the SettingsChanged signal. Binds the audio device, mixer,
// haptics and clip library too when nothing before it has.
class FeedbacksInstaller final : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Orvane.Feedbacks"; }
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Orvane::Feedbacks
