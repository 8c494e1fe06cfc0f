/*
 * Plays PCM buffers on numbered voices, each matching one SDL_mixer channel. The constructor tries
 * to open the mixer, then creates the voices; if opening fails, voices are still handed out and
 * the playing calls do nothing. A caller acquires a voice, starts it as often as it likes and
 * releases it. A process-wide flag lets one device at a time hold the mixer.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace Engine {

namespace {
// SDL_mixer is one global mixer: only one device may own it.
std::atomic<bool> mixerTaken{false};

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64; values outside are clamped.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct AudioDevice::Impl {
    int sampleRate = DefaultSampleRate;
    bool open = false;
    bool sdlAudio = false;
    int voices = 0;
    std::vector<int> freeVoices;                 // a stack, lowest on top
    std::vector<std::unique_ptr<Mix_Chunk>> chunks;  // one per voice, stable addresses

    // Adds voices from the old count up to `count`. New numbers are pushed in descending order, so
    // growing from 0 to 4 makes voice 0 the first one acquired.
    void Grow(int count) {
        const int old = voices;
        voices = count;
        if (open) Mix_AllocateChannels(voices);
        // Resizing moves only the pointers; the chunks stay put, which matters because a playing
        // channel still refers to its chunk.
        chunks.resize(static_cast<std::size_t>(voices));
        for (int v = old; v < voices; ++v) chunks[static_cast<std::size_t>(v)] = std::make_unique<Mix_Chunk>();
        freeVoices.reserve(static_cast<std::size_t>(voices));
        for (int v = voices - 1; v >= old; --v) freeVoices.push_back(v);
    }

    bool Valid(int voice) const { return voice >= 0 && voice < voices; }

    void Open() {
        bool expected = false;
        // The exchange tests and claims the flag in one step. Each failure path below must give
        // back what was taken so far, or no later device could open.
        if (!mixerTaken.compare_exchange_strong(expected, true)) {
            Log::Warning("Audio: the mixer is already open elsewhere, running silent");
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no audio subsystem, running silent: ") + SDL_GetError());
            mixerTaken = false;
            return;
        }
        sdlAudio = true;
        if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
            Log::Warning(std::string("Audio: cannot open the mixer, running silent: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudio = false;
            mixerTaken = false;
            return;
        }
        open = true;
    }

    ~Impl() {
        if (open) {
            // Channels stop before the members are destroyed, so none is left reading a freed
            // chunk.
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
            mixerTaken = false;
        }
        if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(const Options& options) : impl_(std::make_unique<Impl>()) {
    impl_->sampleRate = std::max(8000, options.sampleRate);
    // Open comes first because Grow allocates mixer channels only when the mixer is open. At least
    // one voice is needed: AcquireVoice doubles the count, and doubling zero would add none.
    if (!options.silent) impl_->Open();
    impl_->Grow(std::max(1, options.initialVoices));
}

AudioDevice::~AudioDevice() = default;

int AudioDevice::SampleRate() const { return impl_->sampleRate; }
bool AudioDevice::IsAudible() const { return impl_->open; }
int AudioDevice::VoiceCount() const { return impl_->voices; }

int AudioDevice::AcquireVoice() {
    if (impl_->freeVoices.empty()) impl_->Grow(impl_->voices * 2);
    const int v = impl_->freeVoices.back();
    impl_->freeVoices.pop_back();
    return v;
}

// Call once per acquired voice; a second release would put the number on the stack twice and give
// it to two callers.
void AudioDevice::ReleaseVoice(int voice) {
    if (!impl_->Valid(voice)) return;
    StopVoice(voice);
    impl_->freeVoices.push_back(voice);
}

void AudioDevice::StartVoice(int voice, std::span<const std::int16_t> pcm, float volume, bool loop,
                             MixerGroup group) {
    if (!impl_->open || !impl_->Valid(voice)) return;
    // Halt before touching the chunk, which the channel may still be playing. With empty `pcm`
    // this is all that happens.
    Mix_HaltChannel(voice);
    if (pcm.empty()) return;
    Mix_Chunk& chunk = *impl_->chunks[static_cast<std::size_t>(voice)];
    chunk.allocated = 0;  // the buffer belongs to the player
    // The samples are used in place, without conversion, so they must be mono at SampleRate and
    // outlive the playback.
    chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data()));
    chunk.alen = static_cast<Uint32>(pcm.size_bytes());
    // The chunk stays at full volume, leaving the loudness to the channel volume alone.
    chunk.volume = MIX_MAX_VOLUME;
    Mix_GroupChannel(voice, group == MixerGroup::Music ? 2 : 1);
    Mix_Volume(voice, ToMixVolume(volume));
    Mix_PlayChannel(voice, &chunk, loop ? -1 : 0);
}

void AudioDevice::SetVoiceVolume(int voice, float volume) {
    if (impl_->open && impl_->Valid(voice)) Mix_Volume(voice, ToMixVolume(volume));
}

void AudioDevice::StopVoice(int voice) {
    if (impl_->open && impl_->Valid(voice)) Mix_HaltChannel(voice);
}

}  // namespace Engine
