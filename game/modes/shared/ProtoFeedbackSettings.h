#pragma once
#include "framework/feedbacks/FeedbackSettings.h"

namespace Veltro::Modes {

// The feedback asset of this game: the common switches and sounds plus landing and clearing.
struct ProtoFeedbackSettings : Orvane::Feedbacks::FeedbackSettings {
    Engine::HapticPreset landVibro = Engine::HapticPreset::LightImpact;
    Engine::HapticPreset lineClearVibro = Engine::HapticPreset::Success;
    Orvane::Feedbacks::RandomAudio landAudio;
    Orvane::Feedbacks::RandomAudio swipeLandAudio;
    Orvane::Feedbacks::SingleAudio lineClearAudio;

    template <class V>
    void Visit(V& v) {
        FeedbackSettings::Visit(v);
        v("landVibro", landVibro);
        v("lineClearVibro", lineClearVibro);
        v("landAudio", landAudio);
        v("swipeLandAudio", swipeLandAudio);
        v("lineClearAudio", lineClearAudio);
    }
};

}  // namespace Veltro::Modes
