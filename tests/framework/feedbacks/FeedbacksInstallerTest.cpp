/*
 * Checks that a sound player taken from the container can outlive it, with the audio output kept
 * alive until the player's voice is returned. A counting output stands in for the device and
 * reports through a shared integer when it is destroyed.
 */
#include "framework/feedbacks/FeedbacksInstaller.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/feedbacks/SoundClips.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "platform/audio/AudioOutput.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalInstaller.h"

namespace {

using namespace Orvane::Feedbacks;

// Counts the voices it hands out; notes how many were still held when it went away.
class CountingOutput final : public Engine::IAudioOutput {
public:
    explicit CountingOutput(std::shared_ptr<int> heldAtEnd) : heldAtEnd_(std::move(heldAtEnd)) {}
    // The count goes to a shared integer because the output itself can no longer be asked once it
    // is gone.
    ~CountingOutput() override { *heldAtEnd_ = held_; }
    int SampleRate() const override { return 44100; }
    bool IsAudible() const override { return false; }
    // Raises the held count, then returns the next id; ids start at 0 and are not reused.
    int AcquireVoice() override { return ++held_, next_++; }
    void ReleaseVoice(int) override { --held_; }
    void StartVoice(int, std::span<const std::int16_t>, float, bool, Engine::MixerGroup) override {}
    void SetVoiceVolume(int, float) override {}
    void StopVoice(int) override {}

private:
    std::shared_ptr<int> heldAtEnd_;
    int held_ = 0;
    int next_ = 0;
};

TEST(FeedbacksInstaller, APlayingSoundMayOutliveTheContainer) {
    // The value -1 means the output has not been destroyed, since a balanced count would write 0.
    auto heldAtEnd = std::make_shared<int>(-1);
    std::shared_ptr<ISounds> sounds;
    {
        Engine::Di::Container project("Project");
        project.Install<Engine::SignalBusInstaller>();
        project.Bind<Orvane::Saves::ISaveInjector>().To<Orvane::Saves::SaveInjector>().AsSingle();
        project.Bind<Orvane::Saves::ISaveablesRegistry>().To<Orvane::Saves::SaveablesRegistry>().AsSingle();
        project.Bind<Engine::IAudioOutput>().FromInstance(std::make_shared<CountingOutput>(heldAtEnd));
        project.Install<FeedbacksInstaller>();
        sounds = project.Resolve<ISounds>();
        // Takes a voice that is still held when the container goes at the end of this block.
        sounds->PlaySound(project.Resolve<ISoundClips>()->Find("click"), 1.0f, 1.0f, 0.0f, -1.0f);
    }
    // The device stays until the last player has given its voice back.
    EXPECT_EQ(*heldAtEnd, -1);
    sounds.reset();
    // Dropping the last reference returns the voice before the output is destroyed; the other
    // order would leave 1 here.
    EXPECT_EQ(*heldAtEnd, 0);
}

}  // namespace
