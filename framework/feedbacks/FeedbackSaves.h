#pragma once
#include <memory>
#include <string>

#include "framework/feedbacks/FeedbackSettings.h"
#include "framework/saves/Saveable.h"

namespace Orvane::Feedbacks {

// The player's sound and music switches, saved under "Sound".
struct SoundSaveable : Saves::SelfSaveableComponent<SoundSaveable> {
    static constexpr const char* Id = "Sound";

    bool SoundsEnabled = true;
    bool MusicEnabled = true;

    SoundSaveable() = default;
    // First start: the platform defaults of the settings.
    explicit SoundSaveable(const FeedbackSettings& settings)
        : SoundsEnabled(settings.SoundsEnabled()), MusicEnabled(settings.MusicEnabled()) {}

    std::string SaveId() const override { return Id; }
    template <class V>
    void Visit(V& v) {
        v("SoundsEnabled", SoundsEnabled);
        v("MusicEnabled", MusicEnabled);
    }
};

// The player's vibration switch, saved under "Vibration".
struct VibrationSaveable : Saves::SelfSaveableComponent<VibrationSaveable> {
    static constexpr const char* Id = "Vibration";

    bool VibrationsEnabled = true;

    VibrationSaveable() = default;
    explicit VibrationSaveable(const FeedbackSettings& settings) : VibrationsEnabled(settings.VibrationsEnabled()) {}

    std::string SaveId() const override { return Id; }
    template <class V>
    void Visit(V& v) {
        v("VibrationsEnabled", VibrationsEnabled);
    }
};

}  // namespace Orvane::Feedbacks
