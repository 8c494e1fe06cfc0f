/*
 * Checks how a progress value becomes a view value and reaches the fill, width and text updaters,
 * first set at once and then tweened over 0.3 s. An animated and an instant bar share one object,
 * and the tests read the results from the views or from CurrentProgress. Progress and view value
 * differ: the stub keeps a little of the bar visible at progress zero. Updates return a task to
 * await, while moves do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/tweens/TweenManager.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tools/ui/ProgressBar.h"

namespace {

using namespace Veltro::Tools::Ui;

// A bar with every kind of view updater: the fill image on the bar, the others on children.
class ProgressBarTest : public UiTest::UiFixture {
protected:
    ProgressBarTest() {
        Engine::Ui::RectTransform& root = MakeRect("Bar");
        fill = &root.gameObject().AddComponent<Engine::Ui::Image>();
        fill->SetType(Engine::Ui::Image::Type::Filled);
        root.gameObject().AddComponent<ImageFillProgressViewUpdater>().SetFillImage(fill);

        Engine::Ui::RectTransform& slicedRect = MakeRect("Sliced", &root);
        sliced = &slicedRect.gameObject().AddComponent<Engine::Ui::Image>();
        slicedRect.gameObject().AddComponent<CustomImageFillProgressViewUpdater>().SetFillImage(sliced);

        width = &MakeRect("Width", &root);
        // This is the width of a full bar: a view value of 0.05 later gives 20. The height must
        // survive the updates.
        width->SetSizeDelta({400.0f, 30.0f});
        width->gameObject().AddComponent<SizeDeltaProgressViewUpdater>().SetFillTransform(width);

        Engine::Ui::RectTransform& labelRect = MakeRect("Label", &root);
        label = &labelRect.gameObject().AddComponent<Engine::Ui::Text>();
        labelRect.gameObject().AddComponent<TextProgressViewUpdater>().SetLabel(label);

        animated = &root.gameObject().AddComponent<AnimatedProgressBar>();
        // Called after all the updaters have been added, so that it can find them on the bar and
        // its children.
        animated->CollectViewUpdaters();
        instant = &root.gameObject().AddComponent<InstantProgressBar>();
    }
    // Tweens live in a static manager, so they are ended here and cannot run on into the next
    // test.
    ~ProgressBarTest() override { Engine::TweenManager::Shutdown(); }

    Engine::Ui::Image* fill = nullptr;
    Engine::Ui::Image* sliced = nullptr;
    Engine::Ui::RectTransform* width = nullptr;
    Engine::Ui::Text* label = nullptr;
    AnimatedProgressBar* animated = nullptr;
    InstantProgressBar* instant = nullptr;
};

TEST_F(ProgressBarTest, MapsProgressOntoTheStubAndTheMaximum) {
    struct Case {
        float initial, maximum, progress, view;
    };
    // With a stub of 0.05, progress 0.5 gives 0.05 + 0.95 * 0.5 = 0.525. Progress outside 0..1 is
    // clamped. For a maximum of 2 the result agrees with 0.025 + 0.975 * 0.5 = 0.5125, the stub
    // and the progress both halved. A maximum of zero gives 0 and not a division by zero.
    const std::vector<Case> cases = {
        {0.05f, 1.0f, 0.0f, 0.05f},   {0.05f, 1.0f, 0.5f, 0.525f}, {0.05f, 1.0f, 1.0f, 1.0f},
        {0.05f, 1.0f, -0.3f, 0.05f},  {0.05f, 1.0f, 1.7f, 1.0f},   {0.05f, 2.0f, 1.0f, 0.5125f},
        {0.05f, 0.0f, 0.5f, 0.0f},    {0.0f, 1.0f, 0.125f, 0.125f},
    };
    for (const auto& c : cases) {
        instant->SetInitialViewValue(c.initial);
        instant->SetMaximumViewValue(c.maximum);
        EXPECT_NEAR(instant->ViewValueOf(c.progress), c.view, 1e-6f)
            << "stub " << c.initial << ", maximum " << c.maximum << ", progress " << c.progress;
    }
}

TEST_F(ProgressBarTest, InitDrivesEveryViewAtOnce) {
    // Without an argument the progress is 0, so each view shows the bare stub of 0.05.
    animated->Init();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.05f);
    EXPECT_FLOAT_EQ(sliced->fillAmount(), 0.05f);
    EXPECT_FLOAT_EQ(width->sizeDelta().x, 20.0f);
    EXPECT_FLOAT_EQ(width->sizeDelta().y, 30.0f) << "the height stays";
    EXPECT_EQ(label->text(), "5%");

    animated->Init(0.5f);
    // CurrentProgress keeps the value passed in, not the 0.525 that the views show.
    EXPECT_EQ(animated->CurrentProgress(), 0.5f);
    EXPECT_EQ(label->text(), "52%") << "0.525 in float is a little below the half";
}

TEST_F(ProgressBarTest, PercentTextRoundsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: one goes down to 12,
    // the other up to 38.
    EXPECT_EQ(TextProgressViewUpdater::Format("{0}%", 0.125f), "12%");
    EXPECT_EQ(TextProgressViewUpdater::Format("{0}%", 0.375f), "38%");
    EXPECT_EQ(TextProgressViewUpdater::Format("Level {0} of {0}", 1.0f), "Level 100 of 100");
    // Without the stub the view value equals the progress, so the label receives the same tie.
    animated->SetInitialViewValue(0.0f);
    animated->Init(0.125f);
    EXPECT_EQ(label->text(), "12%");
}

TEST_F(ProgressBarTest, InstantUpdatesCompleteAtOnce) {
    auto done = instant->UpdateProgressTo(1.0f);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(instant->CurrentProgress(), 1.0f);
}

TEST_F(ProgressBarTest, AnimatedUpdatesTweenAndCanBeAwaited) {
    animated->Init(0.0f);
    auto done = animated->UpdateProgressTo(1.0f);
    app->Step();
    app->RunFrames(12);  // 0.1 s of 0.3 s
    EXPECT_GT(animated->CurrentProgress(), 0.0f);
    EXPECT_LT(animated->CurrentProgress(), 1.0f);
    EXPECT_FALSE(done.IsCompleted());
    // That makes 43 frames, about 0.36 s, which is past the end of the tween.
    app->RunFrames(30);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(animated->CurrentProgress(), 1.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}

TEST_F(ProgressBarTest, ALaterUpdateStopsTheTweenWhereItIsAndReleasesTheEarlierAwait) {
    animated->Init(0.0f);
    auto first = animated->UpdateProgressTo(1.0f);
    app->RunFrames(10);
    // Remembered before the second update, to show that the call itself changes nothing and only
    // later frames move the value.
    const float reached = animated->CurrentProgress();
    ASSERT_GT(reached, 0.0f);

    auto second = animated->UpdateProgressTo(0.0f);
    EXPECT_TRUE(first.IsCompleted()) << "a killed tween still ends its await";
    EXPECT_EQ(animated->CurrentProgress(), reached) << "stopped where it was";
    app->RunFrames(2);
    EXPECT_LT(animated->CurrentProgress(), reached) << "the new tween starts from the value reached";
    app->RunFrames(40);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(animated->CurrentProgress(), 0.0f);
}

TEST_F(ProgressBarTest, DestroyingTheBarEndsItsTween) {
    animated->Init(0.0f);
    auto done = animated->UpdateProgressTo(1.0f);
    app->RunFrames(5);
    // Only the component is destroyed. The image on the same object lives on, so its fill can
    // still be read afterwards.
    Engine::Destroy(*animated);
    app->RunFrames(2);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_LT(fill->fillAmount(), 1.0f) << "not jumped to its end";
}


// Moves (nobody waits) go the same way as awaited updates frame for frame: a move during a
// move stops it where it is and starts from there, a move after the end starts anew. After
// the first one they make nothing new.
TEST_F(ProgressBarTest, MovesFollowTheUpdatesPathAndAllocateNothingAfterTheFirst) {
    // The twin takes the same targets through UpdateProgressTo and serves as the reference for the
    // moves.
    auto& twin = MakeRect("Twin").gameObject().AddComponent<AnimatedProgressBar>();
    animated->Init(0.0f);
    twin.Init(0.0f);
    struct Step {
        float target;
        int frames;  // run after it
    };
    // A tween lasts 36 frames, so the moves to 0.6, 0.2 and 0.4 are cut short, and those to 0.9
    // and 1.0 run to their end.
    const std::vector<Step> steps = {{0.6f, 10}, {0.2f, 5}, {0.9f, 60}, {0.4f, 1}, {1.0f, 45}};
    std::size_t later = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        {
            // The scope covers the move alone, leaving out what the twin's task and the frames
            // allocate. The first move is not counted, since it may set up what later ones reuse.
            Granulo::Testing::AllocationScope scope;
            animated->MoveProgressTo(steps[i].target);
            if (i > 0) later += scope.ThisThread();
        }
        twin.UpdateProgressTo(steps[i].target).Forget();
        for (int f = 0; f < steps[i].frames; ++f) {
            app->Step();
            // Exact equality is meant: both bars must go through the same float steps, even after
            // an interruption.
            ASSERT_EQ(animated->CurrentProgress(), twin.CurrentProgress()) << "step " << i << ", frame " << f;
        }
    }
    EXPECT_EQ(animated->CurrentProgress(), 1.0f);
    EXPECT_EQ(later, 0u);
}

}  // namespace
