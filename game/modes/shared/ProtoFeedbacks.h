#pragma once
#include <memory>

#include "framework/feedbacks/GameFeedbacks.h"
#include "game/modes/shared/ProtoFeedbackSettings.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace Veltro::Modes {

// The game's feedback service: landing and clearing haptics and sounds.
class ProtoFeedbacks final : public Orvane::Feedbacks::GameFeedbacks {
public:
    using Inject = Engine::Di::Deps<Orvane::Feedbacks::ISounds, Orvane::Feedbacks::IVibrations,
                                    Orvane::Feedbacks::FeedbackSettings, Orvane::Feedbacks::ISoundClips,
                                    Engine::Di::Optional<ProtoFeedbackSettings>>;
    ProtoFeedbacks(std::shared_ptr<Orvane::Feedbacks::ISounds> sounds,
                   std::shared_ptr<Orvane::Feedbacks::IVibrations> vibrations,
                   std::shared_ptr<Orvane::Feedbacks::FeedbackSettings> settings,
                   std::shared_ptr<Orvane::Feedbacks::ISoundClips> clips, std::shared_ptr<ProtoFeedbackSettings> data);

    // The master volumes, then starts the theme music; throws std::logic_error when the
    // container holds no ProtoFeedbackSettings.
    void Initialize() override;

    void PlayLand();
    void PlayLandWithSwipe();
    void PlayClearLine();
    // The clear that ends a level, at the clip's own pitch: it draws nothing from the game's
    // random sequence, which the next level goes on with.
    void PlayLastClearLine();

    const ProtoFeedbackSettings& Data() const { return *data; }

private:
    std::shared_ptr<ProtoFeedbackSettings> pending_;
    std::shared_ptr<ProtoFeedbackSettings> data;
};

// Binds ProtoFeedbacks as GameFeedbacks, itself and initialisable, and ProtoFeedbackSettings
// from "Settings" (the FeedbackSettings asset). Install after the feedbacks module.
class ProtoFeedbacksInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Veltro::Modes
