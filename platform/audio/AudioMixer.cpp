/*
 * Holds a decibel value and a linear gain for the sound and music groups, and drives the
 * registered players. Setting a group's volume stores both values and has that group's players
 * apply them; the player loop advances all players each update. Players are raw pointers that the
 * mixer does not own, so a player must unregister before it dies, and the destructor detaches
 * those still listed.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/Decibels.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {
std::size_t Index(MixerGroup group) { return group == MixerGroup::Music ? 1 : 0; }

// Leaves `group` unset for an unknown name, so callers must check the result before using it.
bool GroupOf(std::string_view name, MixerGroup& group) {
    if (name == AudioMixer::SoundParameter) {
        group = MixerGroup::Sound;
        return true;
    }
    if (name == AudioMixer::MusicParameter) {
        group = MixerGroup::Music;
        return true;
    }
    return false;
}
}  // namespace

AudioMixer::AudioMixer(IAudioOutput& output) : output_(output) {
    players_.reserve(128);
    // Without a current loop nothing advances the players until AttachTo or Advance is called.
    if (PlayerLoop* loop = PlayerLoop::Current()) AttachTo(*loop);
}

AudioMixer::~AudioMixer() {
    for (SoundPlayer* p : players_) p->DetachFromMixer();
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    MixerGroup group;
    if (!GroupOf(name, group)) return false;
    SetGroupVolume(group, decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    MixerGroup group;
    if (!GroupOf(name, group)) return false;
    decibels = GroupVolume(group);
    return true;
}

void AudioMixer::SetGroupVolume(MixerGroup group, float decibels) {
    volumes_[Index(group)] = decibels;
    // Both values are stored before the players are told, so one that asks for GroupGain gets the
    // new gain.
    gains_[Index(group)] = Decibels::ToLinear(decibels);
    for (SoundPlayer* p : players_)
        if (p->Group() == group) p->ApplyVolume();
}

float AudioMixer::GroupVolume(MixerGroup group) const { return volumes_[Index(group)]; }
float AudioMixer::GroupGain(MixerGroup group) const { return gains_[Index(group)]; }

std::string_view AudioMixer::GroupName(MixerGroup group) {
    return group == MixerGroup::Music ? MusicParameter : SoundParameter;
}

void AudioMixer::Advance(float seconds) {
    // Players must not register or unregister during this loop, as that would change the list
    // being walked.
    for (SoundPlayer* p : players_) p->Advance(seconds);
}

void AudioMixer::AttachTo(PlayerLoop& loop) {
    // Unscaled time keeps playback independent of the game's time scale.
    loopHandle_ = loop.Add(LoopPhase::Update, LoopOrder::Tickables,
                           [this] { Advance(Time::unscaledDeltaTime()); });
}

void AudioMixer::Register(SoundPlayer* player) { players_.push_back(player); }

// Fills the gap with the last player instead of shifting the rest: removing B from A, B, C, D
// leaves A, D, C. Unknown players are ignored.
void AudioMixer::Unregister(SoundPlayer* player) {
    auto it = std::find(players_.begin(), players_.end(), player);
    if (it == players_.end()) return;
    *it = players_.back();
    players_.pop_back();
}

}  // namespace Engine
