/*
 * Keeps a running record of the sounds started and writes it out when a state dump is asked for.
 * The mixer's SoundStarted event fills the counts and the recent list during play; the "audio"
 * section reads them later and adds the state of the music at that moment. Both callbacks hold
 * this, so the object must stay at one address while its subscriptions live.
 */
#include "app/root/AudioStateDump.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/feedbacks/Sounds.h"
#include "framework/feedbacks/SoundsView.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/StateDump.h"

namespace Veltro::Granulo {

AudioStateDump::AudioStateDump(Engine::Di::Container& project) {
    auto mixer = project.TryResolve<Engine::AudioMixer>();
    auto view = project.TryResolve<Orvane::Feedbacks::SoundsView>();
    if (!mixer || !view) return;
    recent_.reserve(RecentCount);
    counts_.reserve(32);
    started_ = mixer->SoundStarted.Subscribe([this](const Engine::SoundPlayer& player) {
        // Music is left out here and reported from the view's theme player instead.
        if (player.Group() != Engine::MixerGroup::Sound || !player.Clip()) return;
        const std::string& clip = player.Clip()->Name();
        auto it = std::find_if(counts_.begin(), counts_.end(), [&](const auto& c) { return c.first == clip; });
        // A new clip enters with 0 and the increment below makes it 1.
        if (it == counts_.end()) it = counts_.insert(counts_.end(), {clip, 0});
        ++it->second;
        // Once 40 entries are held, the 41st sound pushes out the first.
        if (recent_.size() == RecentCount) recent_.erase(recent_.begin());
        recent_.push_back({Engine::Time::unscaledTime(), clip});
    });
    // Weak, so that the registered section does not keep the mixer and view alive.
    std::weak_ptr<Engine::AudioMixer> weakMixer = mixer;
    std::weak_ptr<Orvane::Feedbacks::SoundsView> weakView = view;
    section_ = Engine::StateDump::Register("audio", [this, weakMixer, weakView](nlohmann::ordered_json& out) {
        auto mixer = weakMixer.lock();
        auto view = weakView.lock();
        if (!mixer || !view) return;
        nlohmann::ordered_json heard = nlohmann::ordered_json::object();
        // Sorted as a copy, since counts_ keeps the order first heard and ordered_json writes keys
        // as inserted.
        auto byName = counts_;
        std::sort(byName.begin(), byName.end());
        for (const auto& [clip, count] : byName) heard[clip] = count;
        out["heard"] = heard;
        nlohmann::ordered_json recent = nlohmann::ordered_json::array();
        for (const Heard& h : recent_) recent.push_back({{"second", h.second}, {"clip", h.clip}});
        out["recent"] = recent;
        const Engine::SoundPlayer& theme = view->Theme();
        const float volume = theme.Volume() * mixer->GroupGain(Engine::MixerGroup::Music);
        // A theme at 0.5 in a group at gain 0 is playing but not heard.
        out["music"] = {{"clip", theme.Clip() ? theme.Clip()->Name() : ""},
                        {"playing", theme.IsPlaying()},
                        {"loop", theme.Loop()},
                        {"volume", volume},
                        {"heard", theme.IsPlaying() && volume > 0.0f}};
    });
}

}  // namespace Veltro::Granulo
