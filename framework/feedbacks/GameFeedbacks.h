#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/feedbacks/FeedbackSettings.h"
#include "framework/feedbacks/SoundClips.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/feedbacks/Vibrations.h"
#include "platform/di/Kernel.h"

namespace Orvane::Feedbacks {

// The feedback facade the game's own feedbacks extend.
class GameFeedbacks : public Engine::Di::IInitializable {
public:
    GameFeedbacks(std::shared_ptr<ISounds> sounds, std::shared_ptr<IVibrations> vibrations,
                  std::shared_ptr<FeedbackSettings> settings, std::shared_ptr<ISoundClips> clips);
    ~GameFeedbacks() override = default;

    // Applies the master volumes of the settings.
    void Initialize() override;

    // The override sound (the settings' tap when null), then the tap haptic. Its pitch
    // comes from a generator of the taps' own, so presses leave the engine's random
    // sequence (and with it the blocks a seeded run deals) as it was.
    void Tap(const SingleAudio* overrideSound = nullptr);
    void Play(const Audio& audio);
    void Play(const std::string& clip, float pitch = 1.0f);
    void Play(const Music& music);
    void Haptic(Engine::HapticPreset preset);

protected:
    std::shared_ptr<ISounds> Sounds;
    std::shared_ptr<IVibrations> Vibrations;
    std::shared_ptr<FeedbackSettings> Settings;
    std::shared_ptr<ISoundClips> Clips;

private:
    float TapPitch(const Audio& audio);
    std::uint32_t tapRandom_ = 0x2545F491u;
};

}  // namespace Orvane::Feedbacks
