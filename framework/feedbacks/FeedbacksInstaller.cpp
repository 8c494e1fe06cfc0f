/*
 * Registers the sound, music and vibration services with the container. The output, mixer, haptics
 * and clip source are defaults, bound only where no binding exists yet, so one made earlier is
 * kept. The rest is bound unconditionally: the services, the settings, the two saved records that
 * start from those settings, and the signal for changed settings.
 */
#include "framework/feedbacks/FeedbacksInstaller.h"

#include "framework/feedbacks/FeedbackSettings.h"
#include "framework/feedbacks/SettingsToggle.h"
#include "framework/feedbacks/SoundClips.h"
#include "framework/feedbacks/TapFeedback.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/feedbacks/Vibrations.h"
#include "platform/audio/AudioDevice.h"
#include "platform/di/Container.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/settings/Settings.h"
#include "platform/signals/SignalInstaller.h"

namespace Orvane::Feedbacks {

using Engine::Di::Container;

namespace {
// The mixer keeps its output: players still playing (the looping theme) give their voices
// back to it when they go, however the container orders its teardown.
struct MixerOnOutput {
    // The mixer is built from the member, since out has been moved from by then.
    explicit MixerOnOutput(std::shared_ptr<Engine::IAudioOutput> out) : output(std::move(out)), mixer(*output) {}
    // Must stay declared before mixer: members are built in this order and destroyed in reverse,
    // so the mixer goes while its output still exists.
    std::shared_ptr<Engine::IAudioOutput> output;
    Engine::AudioMixer mixer;
};
}  // namespace

void FeedbacksInstaller::InstallBindings(Container& container) {
    if (!container.HasBinding<Engine::IAudioOutput>())
        container.Bind<Engine::IAudioOutput>().To<Engine::AudioDevice>().AsSingle();
    if (!container.HasBinding<Engine::AudioMixer>())
        container.Bind<Engine::AudioMixer>()
            .FromMethod([](Container& c) {
                auto held = std::make_shared<MixerOnOutput>(c.Resolve<Engine::IAudioOutput>());
                // Points at the mixer but shares ownership of the whole holder, so whoever keeps
                // the mixer keeps the output alive too.
                return std::shared_ptr<Engine::AudioMixer>(held, &held->mixer);
            })
            .AsSingle();
    if (!container.HasBinding<Engine::IHaptics>())
        container.Bind<Engine::IHaptics>().To<Engine::DesktopHaptics>().AsSingle();
    if (!container.HasBinding<ISoundClips>())
        container.Bind<ISoundClips>()
            .FromMethod([](Container& c) {
                // The clips are made for the sample rate of the bound output, so creating them
                // resolves the output first.
                return std::make_shared<SynthSoundClips>(c.Resolve<Engine::IAudioOutput>()->SampleRate());
            })
            .AsSingle();

    container.BindInterfacesTo<Vibrations>().AsSingle();
    container.BindSingle<PlayedSounds>();
    container.Bind<Utils::ITemplateDecorator>().To<TapFeedbackDecorator>().AsSingle();
    container.BindInterfacesTo<Sounds>().AsSingle();
    container.Bind<SoundsView>()
        .FromMethod([](Container& c) { return std::make_shared<SoundsView>(c.Resolve<Engine::AudioMixer>()); })
        .AsSingle();
    container.Bind<FeedbackSettings>()
        .FromMethod([](Container&) {
            // Loaded when first resolved; as a single, the same settings object then serves both
            // records below.
            return std::make_shared<FeedbackSettings>(Engine::LoadSettings<FeedbackSettings>("Settings"));
        })
        .AsSingle();
    // Bound as save components too, so they exist and register before the load.
    container.Bind<VibrationSaveable, Saves::ISaveComponent>()
        .FromMethod([](Container& c) {
            // The settings supply the switches' starting values. The record is created by hand to
            // pass them in, so its injection is requested explicitly on the next line.
            auto record = std::make_shared<VibrationSaveable>(*c.Resolve<FeedbackSettings>());
            c.Inject(*record);
            return record;
        })
        .AsSingle();
    container.Bind<SoundSaveable, Saves::ISaveComponent>()
        .FromMethod([](Container& c) {
            // Follows the same steps as the vibration record: defaults from the settings first,
            // then injection, then the finished record is returned.
            auto record = std::make_shared<SoundSaveable>(*c.Resolve<FeedbackSettings>());
            c.Inject(*record);
            return record;
        })
        .AsSingle();
    Engine::DeclareSignal<SettingsChanged>(container);
}

}  // namespace Orvane::Feedbacks
