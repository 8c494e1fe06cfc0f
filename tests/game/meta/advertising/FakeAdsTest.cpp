/*
 * Tests the fake ad module from both ends: through the advertiser facade the game calls, and
 * through the window builder that opens the ad and yields its result. The fixture wires a
 * container with a real app, scene and canvas, then resolves both objects from it. A typical test
 * starts an ad, steps one frame, finds the open window, raises a button's click and reads the
 * result from the returned task. Readiness and the countdown run on unscaled time while the
 * facade's availability poll runs on game time, so several tests set the time scale to tell the
 * two apart.
 */
#include <gtest/gtest.h>


#include "framework/advertising/AdSignals.h"
#include "framework/advertising/Advertiser.h"
#include "framework/advertising/AdvertisingInstaller.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "framework/utils/ComponentOnNewObject.h"
#include "framework/utils/CoroutineProvider.h"
#include "game/meta/advertising/FakeAds.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/screen/Screen.h"
#include "platform/sdk/StandIn.h"
#include "platform/signals/SignalInstaller.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/screenshot/ReferenceImage.h"
#include "tests/support/ui/WindowCanvas.h"

namespace Veltro::Granulo {
namespace {

using Orvane::Advertising::AdWatchResult;
constexpr int Width = 621, Height = 1344;

// Keeps only the mute state and discards every other setting. Tests read the flag to check that an
// open ad silences the game and that its end restores the sound.
class QuietSounds final : public Orvane::Feedbacks::ISounds {
public:
    bool SoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool) override {}
    bool MusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    void Mute() override { muted = true; }
    void Unmute() override { muted = false; }
    void PlayTheme(std::shared_ptr<const Engine::AudioClip>, float) override {}
    void PlaySound(std::shared_ptr<const Engine::AudioClip>, float, float, float, float) override {}
    void SetMasterVolume(float, float) override {}
    bool muted = false;
};

// The facade on the fake module, with a UI root for the fake ad window.
class FakeAds : public ::testing::Test {
protected:
    // The screen gets its size before the app, scene and canvas are made, so everything is built
    // for 621 by 1344, the size the screenshot test also gives its renderer.
    FakeAds() {
        Engine::Screen::Reset();
        Engine::Screen::SetSize(Width, Height);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        sprites.AddProceduralSprites(128);
        ::Granulo::Testing::BuildWindowCanvas();
        // The template function holds a plain pointer to the fixture's registry, so the template
        // may be instantiated only while this fixture is alive.
        const Engine::SpriteRegistry* registry = &sprites;
        Engine::Templates::Register("Windows/FakeAdWindow", [registry](Engine::Transform* parent) -> Engine::GameObject& {
            return BuildFakeAdWindow(parent, registry);
        });

        container.Install<Engine::SignalBusInstaller>();
        container.Bind<Engine::IClock>().FromInstance(std::make_shared<Engine::TestClock>());
        container.Bind<Orvane::Feedbacks::ISounds>().FromInstance(sounds);
        container.Bind<Orvane::Utils::ICoroutineProvider>().FromInstance(
            Orvane::Utils::MakeComponentOnNewObject<Orvane::Utils::CoroutineProvider>("Coroutines"));
        container.Bind<Orvane::Saves::ISaveablesRegistry>().FromInstance(
            std::make_shared<Orvane::Saves::SaveablesRegistry>(std::make_shared<Orvane::Saves::SaveInjector>()));
        // This path must match the one registered as a template above: the settings tie the window
        // type to the path, and the path leads to the function that builds the window.
        auto settings = std::make_shared<Orvane::Ui::WindowSettings>(
            std::vector{Orvane::Ui::WindowTemplate::Of<FakeAdWindow>("Windows/FakeAdWindow")});
        settings->Initialize();
        container.Bind<Orvane::Ui::WindowSettings>().FromInstance(settings);
        container.BindSingle<Orvane::Ui::WindowCreator>();
        container.Install<Orvane::Advertising::AdvertisingInstaller>();
        container.Install<FakeAdInstaller>();
        // Roots are resolved and initialized only after all the bindings and installers are in,
        // since they may depend on any of them. The two objects the tests use are fetched last.
        container.ResolveRoots();
        container.Initialize();
        advertiser = container.Resolve<Orvane::Advertising::IAdvertiser>();
        builder = container.Resolve<FakeAdWindowBuilder>();
    }
    // The fixture lets go of its own references first, then disposes the container while the app
    // still exists, and drops the app last. The remaining calls clear engine-wide state that would
    // otherwise reach the next test; the countdown test, for example, ends with the time scale
    // still at 0.
    ~FakeAds() override {
        advertiser.reset();
        builder.reset();
        container.Dispose();
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    // Steps whole frames until unscaled time reaches the target, so it also works with game time
    // stopped and may overshoot by part of a frame. The small tolerance avoids an extra frame when
    // the summed frame times land just short of the target through rounding.
    void AdvanceUnscaled(double seconds) {
        const double end = Engine::Time::unscaledTime() + seconds;
        while (Engine::Time::unscaledTime() < end - 1e-6) app->Step();
    }
    FakeAdWindow& OpenWindow() {
        FakeAdWindow* window = builder->OpenWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Raises the click event directly instead of simulating a pointer, so a button reacts even
    // while it is not interactable. That is how a test can press WatchButton one frame after
    // opening, long before the countdown ends.
    void Press(FakeAdWindow& window, const char* button) {
        window.gameObject().Find(std::string("Card/") + button)->GetComponent<Engine::Ui::Button>()->onClick.Raise();
    }

    std::unique_ptr<Engine::App> app;
    Engine::SpriteRegistry sprites;
    Engine::Di::Container container{"Project"};
    // Held by its concrete type so tests can read the mute flag; the container hands out the same
    // object as the interface.
    std::shared_ptr<QuietSounds> sounds = std::make_shared<QuietSounds>();
    std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser;
    std::shared_ptr<FakeAdWindowBuilder> builder;
};

TEST_F(FakeAds, ReadyAfterFourSecondsOfRealTimeAndTheFacadeNoticesThroughItsPoll) {
    std::vector<bool> changes;
    auto sub = advertiser->RewardedAdAvailabilityChanged().Subscribe([&](bool v) { changes.push_back(v); });
    // With game time stopped, only logic that runs on unscaled time can make progress, so
    // readiness reached below must come from real time.
    Engine::Time::SetTimeScale(0.0f);
    AdvanceUnscaled(3.9);
    EXPECT_FALSE(advertiser->HasRewardedVideos());
    EXPECT_FALSE(advertiser->HasInterstitialVideos());
    EXPECT_FALSE(advertiser->RequestRewarded("Shop"));
    // Brings the total to 3.9 + 0.2 = 4.1 seconds, just past the four-second mark.
    AdvanceUnscaled(0.2);
    EXPECT_TRUE(advertiser->HasRewardedVideos());
    EXPECT_TRUE(advertiser->HasInterstitialAndNotCapped("Level", 0));
    EXPECT_TRUE(changes.empty());  // the poll runs in game time, which is stopped
    Engine::Time::SetTimeScale(1.0f);
    // Game time runs again, and 1.1 seconds are enough for the poll to notice. Exactly one entry
    // is expected, so the change must be reported once and not on every poll.
    AdvanceUnscaled(1.1);
    EXPECT_EQ(changes, std::vector<bool>{true});
    // The static accessor and the container must give the same status object, or changes made
    // through one would not be seen through the other.
    EXPECT_EQ(FakeAdsStatus::EditorInstance(), container.Resolve<FakeAdsStatus>());
}

TEST_F(FakeAds, RewardedAdWindowShowsThePlacementAndMarkerAndWatchingIsWatched) {
    // No four-second wait comes first: opening the window does not depend on the readiness checked
    // in the previous test.
    auto ad = advertiser->ShowRewardedAd("Shop");
    app->Step();
    FakeAdWindow& window = OpenWindow();
    EXPECT_EQ(window.gameObject().Find("Card/Placement")->GetComponent<Engine::Ui::Text>()->text(), "Shop");
    EXPECT_TRUE(window.gameObject().Find("Card/RewardMarker")->activeSelf());
    EXPECT_TRUE(sounds->muted);
    Press(window, "WatchButton");
    // No frame passes between the click and this check, so the click itself must complete the task
    // and unmute the sound.
    ASSERT_TRUE(ad.IsCompleted());
    EXPECT_EQ(ad.Result(), AdWatchResult::Watched);
    EXPECT_FALSE(sounds->muted);
    // The result arrives at once, but the window gets a second to go away before the builder must
    // report none open.
    AdvanceUnscaled(1.0);
    EXPECT_EQ(builder->OpenWindow(), nullptr);
}

TEST_F(FakeAds, InterstitialHidesTheMarkerAndCancelOrForceCloseIsClosed) {
    auto ad = advertiser->ShowInterstitialAd("LevelEnd");
    app->Step();
    FakeAdWindow& window = OpenWindow();
    EXPECT_FALSE(window.gameObject().Find("Card/RewardMarker")->activeSelf());
    Press(window, "CancelButton");
    EXPECT_EQ(ad.Result(), AdWatchResult::Closed);
    EXPECT_FALSE(Orvane::Advertising::AdWatchResultExtensions::IsWatched(ad.Result()));

    // Lets the first window finish closing before the same builder shows another ad.
    AdvanceUnscaled(1.0);
    auto forced = builder->ShowAd("Shop", true);
    // Forcing the ad closed completes its task within the call and gives the same result as the
    // cancel button.
    builder->ForceCloseAd();
    ASSERT_TRUE(forced.IsCompleted());
    EXPECT_EQ(forced.Result(), AdWatchResult::Closed);
}

TEST_F(FakeAds, TheWatchButtonWaitsForTheCountdownInRealTime) {
    auto ad = advertiser->ShowRewardedAd("Shop");
    app->Step();
    FakeAdWindow& window = OpenWindow();
    auto* watch = window.gameObject().Find("Card/WatchButton")->GetComponent<Engine::Ui::Button>();
    auto* label = watch->gameObject().GetComponentInChildren<Engine::Ui::Text>(true);
    Engine::Time::SetTimeScale(0.0f);  // the ad plays in real time
    EXPECT_FALSE(watch->IsInteractable());
    // The label shows the remaining seconds rounded up: about 3 left reads 3, and after 1.5
    // seconds the remaining 1.5 reads 2. After 3.1 seconds in all, the number is gone and the
    // button becomes usable.
    EXPECT_EQ(label->text(), "Watch (3)");
    AdvanceUnscaled(1.5);
    EXPECT_EQ(label->text(), "Watch (2)");
    EXPECT_FALSE(watch->IsInteractable());
    AdvanceUnscaled(1.6);
    EXPECT_EQ(label->text(), "Watch");
    EXPECT_TRUE(watch->IsInteractable());
    EXPECT_FALSE(ad.IsCompleted()) << "the player still chooses";
    Press(window, "CancelButton");
    EXPECT_EQ(ad.Result(), AdWatchResult::Closed);
}

// Headless: the outcome list decides at once and no window opens.
TEST_F(FakeAds, WithAnOutcomeSourceTheAdEndsAsItSaysWithoutAWindow) {
    // Returns the same outcome until a test changes it, so it has to be set before each ad is
    // shown.
    class Outcomes final : public Engine::Sdk::IAdOutcomes {
    public:
        Engine::Sdk::AdOutcome NextAd() override { return next; }
        Engine::Sdk::AdOutcome next = Engine::Sdk::AdOutcome::Watched;
    };
    auto outcomes = std::make_shared<Outcomes>();
    // Built by hand rather than resolved, because the container's builder is the one that opens
    // windows in the other tests.
    FakeAdWindowBuilder headless(container.Resolve<Orvane::Ui::WindowCreator>(), outcomes);
    struct Case {
        Engine::Sdk::AdOutcome outcome;
        AdWatchResult result;
    };
    // Skipped maps to the same result as cancelling the window, while Unavailable has a result of
    // its own. Each task must be complete on return, with no frame stepped.
    for (Case c : {Case{Engine::Sdk::AdOutcome::Watched, AdWatchResult::Watched},
                   Case{Engine::Sdk::AdOutcome::Skipped, AdWatchResult::Closed},
                   Case{Engine::Sdk::AdOutcome::Unavailable, AdWatchResult::NotAvailable}}) {
        outcomes->next = c.outcome;
        auto ad = headless.ShowAd("Shop", true);
        ASSERT_TRUE(ad.IsCompleted());
        EXPECT_EQ(ad.Result(), c.result);
        EXPECT_EQ(headless.OpenWindow(), nullptr);
    }
    outcomes->next = Engine::Sdk::AdOutcome::Error;
    // An error leaves as an exception from the call itself, not as a result in the task.
    EXPECT_THROW(headless.ShowAd("Shop", false), std::runtime_error);
    // Three ads from the loop plus the one that threw make 4, so an ad is counted even when it
    // ends in an error.
    EXPECT_EQ(headless.AdsShown(), 4);
}

TEST_F(FakeAds, BannerWithoutAPanelChangesNothing) {
    EXPECT_NO_THROW(advertiser->ShowBanner());
    EXPECT_NO_THROW(advertiser->HideBanner());
}

TEST_F(FakeAds, FakeAdWindowScreenshot) {
    // Matches the screen size, giving 621 x 1344 = 834,624 pixels. The 0.002 share below therefore
    // lets about 1,669 of them differ by more than the threshold of 12.
    auto renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    Engine::FontLibrary fonts{*renderer};
    Engine::Ui::UiRenderer ui{*renderer, fonts, sprites};
    auto ad = builder->ShowAd("Shop", true);
    // At 0.8 seconds about 2.2 remain on the countdown, so the label still reads 3. Waiting beyond
    // one second would change the picture.
    AdvanceUnscaled(0.8);
    renderer->BeginFrame(Engine::Color::black());
    ui.Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        renderer->ReadPixels(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/game/meta/advertising/reference/fake_ad_window.png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002));
}

}  // namespace
}  // namespace Veltro::Granulo
