#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"

namespace Orvane::Feedbacks {

// The game's sounds by name.
class ISoundClips {
public:
    virtual ~ISoundClips() = default;
    // Null for an unknown name.
    virtual std::shared_ptr<const Engine::AudioClip> Find(std::string_view name) = 0;
};

// Synthesised clips, all made with the set (none is made in play): "click", "thud",
// "chime0".."chime4", "coin", "whoosh", "fanfare", "land0".."land2", "slam", "clear", "theme".
class SynthSoundClips final : public ISoundClips {
public:
    explicit SynthSoundClips(int sampleRate = Engine::AudioDevice::DefaultSampleRate);
    std::shared_ptr<const Engine::AudioClip> Find(std::string_view name) override;

private:
    std::shared_ptr<const Engine::AudioClip> Make(std::string_view name);

    Engine::ClipSynth synth_;
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>, std::less<>> cache_;
};

}  // namespace Orvane::Feedbacks
