#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/haptics/HapticPreset.h"

namespace Orvane::Feedbacks {

// A sound description; clips are names of the clip library.
class Audio {
public:
    virtual ~Audio() = default;
    // The clip to play now (random ones pick anew on every read).
    virtual std::string Clip() const = 0;
    // Uniform in [minPitch, maxPitch] from the engine's generator.
    float Pitch() const;

    float minPitch = 0.8f;
    float maxPitch = 1.2f;
    float volume = 1.0f;

protected:
    template <class V>
    void VisitAudio(V& v) {
        v("minPitch", minPitch);
        v("maxPitch", maxPitch);
        v("volume", volume);
    }
};

class SingleAudio final : public Audio {
public:
    std::string singleClip;
    std::string Clip() const override { return singleClip; }
    template <class V>
    void Visit(V& v) {
        VisitAudio(v);
        v("singleClip", singleClip);
    }
};

class RandomAudio final : public Audio {
public:
    std::vector<std::string> clips;
    // Empty when there are no clips.
    std::string Clip() const override;
    template <class V>
    void Visit(V& v) {
        VisitAudio(v);
        v("clips", clips);
    }
};

struct Music {
    std::string clip;
    float volume = 0.0f;
    template <class V>
    void Visit(V& v) {
        v("clip", clip);
        v("volume", volume);
    }
};

struct SoundsAvailabilitySettings {
    bool musicEnabled = true;
    bool soundEnabled = true;
    bool vibrationEnabled = true;
    template <class V>
    void Visit(V& v) {
        v("musicEnabled", musicEnabled);
        v("soundEnabled", soundEnabled);
        v("vibrationEnabled", vibrationEnabled);
    }
};

namespace Detail {
// Fills an optional record only when the file has the member.
template <class T>
struct Present {
    std::optional<T>& target;
    template <class V>
    void Visit(V& v) {
        if (!target) target.emplace();
        target->Visit(v);
    }
};
}  // namespace Detail

struct FeedbackSettings {
    static constexpr const char* TypeName = "FeedbackSettings";

    // First-start switches; unset in code, given by the asset.
    std::optional<SoundsAvailabilitySettings> iosDefaultSettings;
    std::optional<SoundsAvailabilitySettings> androidDefaultSettings;
    float masterMusicVolume = 1.0f;
    float masterSoundsVolume = 1.0f;
    Feedbacks::Music music;
    SingleAudio tap;
    Engine::HapticPreset tapVibro = Engine::HapticPreset::Selection;

    // The switches of this platform's first start; all on when the asset gives none.
    SoundsAvailabilitySettings CurrentPlatformDefaultSettings() const {
        return androidDefaultSettings.value_or(SoundsAvailabilitySettings{});
    }
    bool MusicEnabled() const { return CurrentPlatformDefaultSettings().musicEnabled; }
    bool SoundsEnabled() const { return CurrentPlatformDefaultSettings().soundEnabled; }
    bool VibrationsEnabled() const { return CurrentPlatformDefaultSettings().vibrationEnabled; }

    template <class V>
    void Visit(V& v) {
        Detail::Present<SoundsAvailabilitySettings> ios{iosDefaultSettings};
        Detail::Present<SoundsAvailabilitySettings> android{androidDefaultSettings};
        v("iosDefaultSettings", ios);
        v("androidDefaultSettings", android);
        v("masterMusicVolume", masterMusicVolume);
        v("masterSoundsVolume", masterSoundsVolume);
        v("music", music);
        v("tap", tap);
        v("tapVibro", tapVibro);
    }
};

}  // namespace Orvane::Feedbacks
