/*
 * Pairs each game moment with a haptic and a sound taken from one settings object. The constructor
 * only parks that object, and Initialize publishes it after the base class is set up, so the Play
 * methods and Data must not be used before Initialize has run.
 */
#include "game/modes/shared/ProtoFeedbacks.h"

#include <stdexcept>

#include "platform/settings/Settings.h"

namespace Veltro::Modes {

ProtoFeedbacks::ProtoFeedbacks(std::shared_ptr<Orvane::Feedbacks::ISounds> sounds,
                               std::shared_ptr<Orvane::Feedbacks::IVibrations> vibrations,
                               std::shared_ptr<Orvane::Feedbacks::FeedbackSettings> settings,
                               std::shared_ptr<Orvane::Feedbacks::ISoundClips> clips,
                               std::shared_ptr<ProtoFeedbackSettings> data)
    : GameFeedbacks(std::move(sounds), std::move(vibrations), std::move(settings), std::move(clips)),
      pending_(std::move(data)) {}

void ProtoFeedbacks::Initialize() {
    GameFeedbacks::Initialize();
    // The dependency is optional, so a missing binding arrives here as null and is reported at
    // start-up, not at the first landing.
    if (!pending_) throw std::logic_error("The feedback settings asset is not a ProtoFeedbackSettings");
    data = pending_;
    // The theme loops from here on, on home and in every level; the music switch mutes it.
    Play(data->music);
}

void ProtoFeedbacks::PlayLand() {
    Haptic(data->landVibro);
    Play(data->landAudio);
}

void ProtoFeedbacks::PlayLandWithSwipe() {
    Haptic(data->landVibro);
    Play(data->swipeLandAudio);
}

void ProtoFeedbacks::PlayClearLine() {
    Haptic(data->lineClearVibro);
    Play(data->lineClearAudio);
}

void ProtoFeedbacks::PlayLastClearLine() {
    Haptic(data->lineClearVibro);
    // Passes the clip with a fixed pitch of 1, where PlayClearLine hands over the whole audio
    // entry.
    Play(data->lineClearAudio.Clip(), 1.0f);
}

void ProtoFeedbacksInstaller::InstallBindings(Engine::Di::Container& container) {
    container.Bind<ProtoFeedbackSettings>()
        .FromMethod([](Engine::Di::Container&) {
            return std::make_shared<ProtoFeedbackSettings>(Engine::LoadSettings<ProtoFeedbackSettings>("Settings"));
        })
        .AsSingle();
    // One instance serves all three types, so whoever asks for GameFeedbacks gets the same object
    // that was initialised.
    container.Bind<Orvane::Feedbacks::GameFeedbacks, ProtoFeedbacks, Engine::Di::IInitializable>()
        .To<ProtoFeedbacks>()
        .AsSingle();
}

}  // namespace Veltro::Modes
