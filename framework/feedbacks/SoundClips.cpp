/*
 * Builds named clips with the synthesiser and keeps them in a map, so later lookups share the same
 * clip. The constructor fills the map through Make, and Find falls back to Make for a name that is
 * not in it.
 */
#include "framework/feedbacks/SoundClips.h"

namespace Orvane::Feedbacks {

SynthSoundClips::SynthSoundClips(int sampleRate) : synth_(sampleRate) {
    for (std::string_view name : {"click", "thud", "coin", "whoosh", "fanfare", "theme", "slam", "clear"}) Make(name);
    for (int i = 0; i < Engine::ClipSynth::LandCount; ++i) Make("land" + std::to_string(i));
    for (int i = 0; i < Engine::ClipSynth::ChimeCount; ++i) Make("chime" + std::to_string(i));
}

std::shared_ptr<const Engine::AudioClip> SynthSoundClips::Find(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    return Make(name);
}

// Numbered names carry a single digit: "land2" has length 5 and '2' - '0' passes 2 to SandLand,
// while "land10" fails the length check and gives null. Neither count can go past 10 without
// changing this parsing.
std::shared_ptr<const Engine::AudioClip> SynthSoundClips::Make(std::string_view name) {
    std::shared_ptr<const Engine::AudioClip> clip;
    if (name == "click") clip = synth_.Click();
    else if (name == "thud") clip = synth_.SoftThud();
    else if (name == "coin") clip = synth_.CoinJingle();
    else if (name == "whoosh") clip = synth_.Whoosh();
    else if (name == "fanfare") clip = synth_.SuccessFanfare();
    else if (name == "theme") clip = synth_.Theme();
    else if (name == "slam") clip = synth_.SandSlam();
    else if (name == "clear") clip = synth_.LineClear();
    else if (name.size() == 5 && name.starts_with("land") && name[4] >= '0' && name[4] < '0' + Engine::ClipSynth::LandCount)
        clip = synth_.SandLand(name[4] - '0');
    else if (name.size() == 6 && name.starts_with("chime") && name[5] >= '0' &&
             name[5] < '0' + Engine::ClipSynth::ChimeCount)
        clip = synth_.Chime(name[5] - '0');
    // Unknown names are not cached, so each such lookup walks the chain again.
    if (clip) cache_.emplace(std::string(name), clip);
    return clip;
}

}  // namespace Orvane::Feedbacks
