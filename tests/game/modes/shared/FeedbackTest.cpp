/*
 * Checks which haptic and sound follow a landing, a swipe drop and a cleared line, and when the
 * feedback starts and stops following a field. The fake sounds, clips and haptics write to one
 * shared log, so the order across all three can be compared as a single list. The fixture binds
 * the fakes in a container, initialises ProtoFeedbacks, and then plays levels on a real field
 * through StartLevel, LandABlock and EndLevel. Tests outside the fixture cover initialisation
 * without game settings, the installer's bindings and the clip names in the stored settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/feedbacks/SoundClips.h"
#include "framework/feedbacks/Vibrations.h"
#include "framework/utils/Provider.h"
#include "game/field/effects/BlockLandAnimation.h"
#include "game/field/model/CellPool.h"
#include "game/field/update/FieldUpdater.h"
#include "game/modes/shared/GranuloFeedbacks.h"
#include "game/modes/shared/ProtoFeedbacks.h"
#include "platform/di/Container.h"
#include "platform/engine/World.h"
#include "platform/settings/Settings.h"
#include "platform/tweens/TweenManager.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Veltro::Modes {
namespace {

using namespace Veltro::Granulo;
using namespace Orvane::Feedbacks;

// Every played sound and haptic, in order, as "sound:<clip>" and "haptic:<preset>".
struct Played {
    std::vector<std::string> log;
};

// Logs the theme with its volume but nothing for PlaySound, since RecordingClips already logs the
// name at the lookup. An entry from both places could count one sound twice.
class RecordingSounds final : public ISounds {
public:
    explicit RecordingSounds(std::shared_ptr<Played> played) : played_(std::move(played)) {}
    bool SoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool) override {}
    bool MusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    void Mute() override {}
    void Unmute() override {}
    void PlayTheme(std::shared_ptr<const Engine::AudioClip>, float volume) override {
        played_->log.push_back("theme:" + std::to_string(volume));
    }
    void PlaySound(std::shared_ptr<const Engine::AudioClip>, float, float, float, float) override {}
    void SetMasterVolume(float music, float sounds) override { volumes = {music, sounds}; }
    // -1 is not a volume any test sets, so a missing SetMasterVolume call shows up in the
    // comparison.
    std::pair<float, float> volumes{-1, -1};

private:
    std::shared_ptr<Played> played_;
};

// The sound names are heard where the clip is looked up.
class RecordingClips final : public ISoundClips {
public:
    explicit RecordingClips(std::shared_ptr<Played> played) : played_(std::move(played)) {}
    // Returns null for each name, known or not, so a test sees what was asked for without needing
    // real audio data.
    std::shared_ptr<const Engine::AudioClip> Find(std::string_view name) override {
        played_->log.push_back("sound:" + std::string(name));
        return nullptr;
    }

private:
    std::shared_ptr<Played> played_;
};

class RecordingHaptics final : public Engine::IHaptics {
public:
    explicit RecordingHaptics(std::shared_ptr<Played> played) : played_(std::move(played)) {}
    void Play(Engine::HapticPreset preset) override {
        played_->log.push_back("haptic:" + std::string(Engine::ToString(preset)));
    }

private:
    std::shared_ptr<Played> played_;
};

// Each event has a clip name of its own and the two master volumes differ, so a mix-up shows in
// the log. The clip lists hold one entry each, which leaves no choice of clip to chance.
std::shared_ptr<ProtoFeedbackSettings> Data() {
    auto data = std::make_shared<ProtoFeedbackSettings>();
    data->masterMusicVolume = 0.25f;
    data->masterSoundsVolume = 0.75f;
    data->landVibro = Engine::HapticPreset::LightImpact;
    data->lineClearVibro = Engine::HapticPreset::Success;
    data->landAudio.clips = {"thud"};
    data->swipeLandAudio.clips = {"whoosh"};
    data->lineClearAudio.singleClip = "chime2";
    data->music = {"theme", 0.5f};
    return data;
}

class FeedbackTest : public UiTest::UiFixture {
protected:
    FeedbackTest() {
        container.Bind<ISounds>().FromInstance(sounds);
        container.Bind<IVibrations>().FromInstance(vibrations);
        container.Bind<ISoundClips>().FromInstance(std::make_shared<RecordingClips>(played));
        // One object is bound under its base type and its own type, so a service that asks for
        // either reads the same values.
        container.Bind<FeedbackSettings>().FromInstance(std::static_pointer_cast<FeedbackSettings>(data));
        container.Bind<ProtoFeedbackSettings>().FromInstance(data);
        container.Bind<ProtoFeedbacks>().To<ProtoFeedbacks>().AsSingle();
        container.Bind<FieldProvider>().FromInstance(provider);
        container.Bind<Orvane::Utils::IProvider<BlockLandAnimation>>().FromInstance(animations);
        container.Bind<GranuloFeedbacks>().To<GranuloFeedbacks>().AsSingle();
        container.Resolve<ProtoFeedbacks>()->Initialize();
        // Initialize has already logged the theme. Moving those entries aside lets each test start
        // from an empty log and still check them.
        initialised = Take();
        outside.MakeSharedEmpty();
        bounce = &MakeRect("Field").gameObject().AddComponent<BlockLandAnimation>(provider, updater,
                                                                                  BlockLandAnimationSettings{});
        // The container hands out this same provider as IProvider, so services resolved from it
        // can reach the animation.
        animations->Registry(bounce);
    }
    ~FeedbackTest() override {
        // provider is declared before pool and so is destroyed after it. Dropping the field here
        // lets it go while the pool its cells came from still exists.
        provider->Field.reset();
        Engine::TweenManager::Shutdown();
    }

    // A level as the flow runs it: the field, the landing animation at the start, the
    // feedback after the countdown.
    void StartLevel() {
        FieldParameters p;
        p.widthX = 16;
        p.heightY = 24;
        p.blockSize = 2;
        p.loseYHeightIndex = 0;
        // Each level gets a new field. It has to be in the provider before the two calls below,
        // because the animation and the feedback find the current field there.
        provider->Field = std::make_shared<Field>(p, pool);
        bounce->OnLevelStarted();
        feedbacks().Prepare();
    }
    // Undoes StartLevel in reverse order: feedback first, then the animation. The ended field
    // stays in the provider until the next StartLevel replaces it.
    void EndLevel() {
        feedbacks().OnLevelEnding();
        bounce->OnLevelEnding();
    }
    // Drops one T block by stepping the field directly, until no block is active or BlockStep
    // returns true. No frame runs here, so the haptic and the sound have to come from within these
    // calls.
    void LandABlock() {
        auto block = std::make_shared<Block>(BlockFormType::T, 2, 1, pool, outside);
        block->Index = {6, 2};
        block->CalculateSideOffsets();
        block->CalculateTopMiddleCells();
        Field& f = *provider->Field;
        f.SetNewBlock(block);
        while (f.Block() && !f.BlockStep()) {
        }
    }
    // Hands over the log and leaves it empty, so each expectation sees only what was played since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(played->log, {}); }
    GranuloFeedbacks& feedbacks() { return *container.Resolve<GranuloFeedbacks>(); }

    std::shared_ptr<Played> played = std::make_shared<Played>();
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>(played);
    std::shared_ptr<VibrationSaveable> vibration = std::make_shared<VibrationSaveable>();
    std::shared_ptr<Vibrations> vibrations =
        std::make_shared<Vibrations>(vibration, std::make_shared<RecordingHaptics>(played));
    std::shared_ptr<ProtoFeedbackSettings> data = Data();
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<Orvane::Utils::Provider<BlockLandAnimation>> animations =
        std::make_shared<Orvane::Utils::Provider<BlockLandAnimation>>();
    CellPool pool{4096};
    Cell outside;
    // Members are initialised in declaration order, so this must stay below provider. Tests set
    // IsBlockSwipe on it by hand to turn a landing into a swipe drop.
    FieldUpdater updater{provider, std::make_shared<FieldUpdateSettings>(), app->GetWorld().Routines(),
                         std::make_shared<PauseController>(), std::make_shared<FixedGravitySpeedCoefProvider>()};
    BlockLandAnimation* bounce = nullptr;
    Engine::Di::Container container{"Mode"};
    std::vector<std::string> initialised;
};

TEST_F(FeedbackTest, LandingAndClearingPlayTheirHapticAndSound) {
    EXPECT_EQ(sounds->volumes, std::make_pair(0.25f, 0.75f));
    // The clip is looked up before it is played, which puts "sound:theme" ahead of the theme
    // entry. Both sides format the volume with std::to_string, giving "0.500000".
    EXPECT_EQ(initialised, (std::vector<std::string>{"sound:theme", "theme:" + std::to_string(0.5f)}))
        << "the theme starts with the service";
    StartLevel();
    LandABlock();
    EXPECT_EQ(Take(), (std::vector<std::string>{"haptic:LightImpact", "sound:thud"}));

    updater.IsBlockSwipe = true;
    LandABlock();
    EXPECT_EQ(Take(), (std::vector<std::string>{"haptic:LightImpact", "sound:whoosh"}))
        << "a swipe drop: swipe sound, normal landing haptic";
    updater.IsBlockSwipe = false;

    // Two regions cleared in one step.
    provider->Field->LineWasCompleted.Raise(120, 1);
    provider->Field->LineWasCompleted.Raise(80, 3);
    // The arguments of Raise do not change the feedback. Each raise gives one haptic and one
    // sound, so two raises in a row give four entries, with none merged.
    EXPECT_EQ(Take(), (std::vector<std::string>{"haptic:Success", "sound:chime2", "haptic:Success", "sound:chime2"}));
}

TEST_F(FeedbackTest, FollowsTheFieldOfEachLevelAndStopsAtItsEnding) {
    StartLevel();
    // Holding the first field keeps it alive after the provider lets go of it, so its event can
    // still be raised below. It also means the next field cannot reuse its address, which the
    // ASSERT_NE relies on.
    const std::shared_ptr<Field> first = provider->Field;
    EndLevel();
    first->LineWasCompleted.Raise(10, 1);
    EXPECT_TRUE(Take().empty()) << "ended level is silent";

    StartLevel();
    ASSERT_NE(provider->Field, first);
    first->LineWasCompleted.Raise(10, 1);
    EXPECT_TRUE(Take().empty()) << "the old field is not heard in the next level";
    LandABlock();
    provider->Field->LineWasCompleted.Raise(10, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"haptic:LightImpact", "sound:thud", "haptic:Success", "sound:chime2"}));

    // Preparing again without an ending does not double the feedback.
    feedbacks().Prepare();
    provider->Field->LineWasCompleted.Raise(10, 1);
    // One haptic and one sound. A second subscription left by the extra Prepare would make it four
    // entries.
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(FeedbackTest, HapticsObeyTheVibrationSwitch) {
    // Vibrations already exists and shares this object, so the switch has to be read when a haptic
    // is requested and not copied at construction. Sounds do not depend on it.
    vibration->VibrationsEnabled = false;
    StartLevel();
    LandABlock();
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound:thud"}));
}

TEST(ProtoFeedbacks, InitialisationFailsWithoutTheGameFeedbackSettings) {
    auto played = std::make_shared<Played>();
    auto sounds = std::make_shared<RecordingSounds>(played);
    // The last argument, the game's own settings, is null. The constructor accepts that, and the
    // error comes only from Initialize.
    ProtoFeedbacks feedbacks(sounds,
                             std::make_shared<Vibrations>(std::make_shared<VibrationSaveable>(),
                                                          std::make_shared<RecordingHaptics>(played)),
                             std::make_shared<FeedbackSettings>(), std::make_shared<RecordingClips>(played), nullptr);
    EXPECT_THROW(feedbacks.Initialize(), std::logic_error);
}

TEST(ProtoFeedbacksInstaller, BindsTheServiceUnderItsRoles) {
    Engine::Di::Container project("Project");
    auto played = std::make_shared<Played>();
    project.Bind<ISounds>().FromInstance(std::make_shared<RecordingSounds>(played));
    project.Bind<IVibrations>().FromInstance(std::make_shared<Vibrations>(std::make_shared<VibrationSaveable>(),
                                                                         std::make_shared<RecordingHaptics>(played)));
    project.Bind<ISoundClips>().FromInstance(std::make_shared<RecordingClips>(played));
    project.Bind<FeedbackSettings>().FromInstance(std::make_shared<FeedbackSettings>());
    project.Install<ProtoFeedbacksInstaller>();
    auto proto = project.Resolve<ProtoFeedbacks>();
    // Both roles must lead to one instance. The cast turns the pointer into the base type, so that
    // the same object is compared at the same address.
    EXPECT_EQ(static_cast<GameFeedbacks*>(proto.get()), project.Resolve<GameFeedbacks>().get());
    EXPECT_NO_THROW(project.Initialize());
    // Drops whatever initialisation logged, so the count below covers PlayClearLine alone: one
    // haptic and one sound.
    played->log.clear();
    proto->PlayClearLine();
    EXPECT_EQ(played->log.size(), 2u);
}

// The authored landing and clearing sounds are clips the game has.
TEST(ProtoFeedbackAssets, LandingAndClearingNameKnownClips) {
    // Reads the stored settings instead of Data(). The checks for empty lists matter because a
    // loop over no clips would pass without testing a single name.
    const auto settings = Engine::LoadSettings<ProtoFeedbackSettings>("Settings");
    SynthSoundClips clips;
    ASSERT_FALSE(settings.landAudio.clips.empty());
    for (const std::string& clip : settings.landAudio.clips) EXPECT_NE(clips.Find(clip), nullptr) << clip;
    ASSERT_FALSE(settings.swipeLandAudio.clips.empty());
    for (const std::string& clip : settings.swipeLandAudio.clips) EXPECT_NE(clips.Find(clip), nullptr) << clip;
    EXPECT_NE(clips.Find(settings.lineClearAudio.Clip()), nullptr);
    EXPECT_NE(clips.Find(settings.music.clip), nullptr);
}

}  // namespace
}  // namespace Veltro::Modes
