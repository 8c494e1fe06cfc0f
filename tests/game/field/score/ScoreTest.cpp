/*
 * Covers the score from field events to label text. A score manager listens to a real field and
 * turns cleared cells and swiped rows into points, while a save object holds the best score across
 * levels; Prepare starts a level anew. The formatting functions are tested on their own with fixed
 * numbers, and the labels write into a sink that records each text. Only the running label needs
 * time to pass, so that test drives the player loop by hand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/field/model/CellPool.h"
#include "game/field/score/ScoreFormat.h"
#include "game/field/score/ScoreLabels.h"
#include "game/field/score/ScoreManager.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"

namespace Veltro::Granulo {
namespace {

// Keeps every text in order, so a test can see repeats and intermediate values as well as the last
// one.
struct Sink final : ITextSink {
    void SetText(std::string_view t) override { texts.emplace_back(t); }
    std::vector<std::string> texts;
};

class ScoreTest : public ::testing::Test {
protected:
    ScoreTest() {
        Engine::Time::Reset();
        FieldParameters p;
        p.widthX = 8;
        p.heightY = 12;
        // The members, manager included, are built before this body runs, when the provider is
        // still empty. The field is therefore put in place before Prepare.
        provider->Field = std::make_shared<Field>(p, pool);
        outside.MakeSharedEmpty();
        manager->Prepare();
    }
    ~ScoreTest() override {
        // Releases the field while the pool its cells come from is still alive.
        provider->Field.reset();
        Engine::Time::Reset();
    }

    // Puts a fresh one-cell-size block on the field and moves it down by the given number of
    // steps. Whether those steps score depends on the updater's IsBlockSwipe flag.
    void SwipeRows(int rows) {
        auto block = std::make_shared<Block>(BlockFormType::O, 1, 1, pool, outside);
        provider->Field->SetNewBlock(block);
        for (int i = 0; i < rows; ++i) provider->Field->BlockStep();
    }

    CellPool pool{1024};
    Cell outside;
    Engine::PlayerLoop loop;
    Engine::RoutineRunner routines{loop};
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<ScoreSettings> settings = std::make_shared<ScoreSettings>();
    std::shared_ptr<FieldUpdater> updater = std::make_shared<FieldUpdater>(
        provider, std::make_shared<FieldUpdateSettings>(), routines, std::make_shared<PauseController>(),
        std::make_shared<FixedGravitySpeedCoefProvider>());
    std::shared_ptr<ScoreSave> save = std::make_shared<ScoreSave>();
    std::shared_ptr<ScoreManager> manager = std::make_shared<ScoreManager>(provider, settings, updater, save);
};

TEST_F(ScoreTest, ClearedCellsAndSwipedRowsAddToTheScore) {
    std::vector<ScoreUpdateType> updates;
    auto sub = manager->WasUpdated.Subscribe([&](ScoreUpdateType t) { updates.push_back(t); });
    // With default settings ten cells make one point, so 240 cells give 24.
    provider->Field->LineWasCompleted.Raise(240, 3);
    EXPECT_EQ(manager->CurrentValue, 24);

    SwipeRows(2);
    EXPECT_EQ(manager->CurrentValue, 24) << "rows count only during a swipe";
    updater->IsBlockSwipe = true;
    // Clears the 24 points, so the rows below are counted from zero.
    manager->Prepare();
    SwipeRows(5);
    // Each swiped row adds 0.1. The real value keeps the fraction and only the shown value is
    // rounded, so short swipes aren't lost.
    EXPECT_FLOAT_EQ(manager->CurrentRealValue, 0.5f);
    EXPECT_EQ(manager->CurrentValue, 0) << "half to even";
    // Six rows make 0.6, which rounds up to 1.
    SwipeRows(1);
    EXPECT_EQ(manager->CurrentValue, 1);
    // Fifteen rows in all make 1.5. Together with 0.5 going to 0, this tells half-to-even from
    // rounding halves up or down.
    SwipeRows(9);
    EXPECT_EQ(manager->CurrentValue, 2) << "1.5 goes to 2";
    EXPECT_EQ(updates.front(), ScoreUpdateType::Line);
    EXPECT_EQ(updates.back(), ScoreUpdateType::SwipeBlockStep);
}

TEST_F(ScoreTest, NewBestIsAnnouncedOncePerLevel) {
    save->MaxScore = 10;
    int reached = 0;
    auto sub = manager->WasNewMaxReached.Subscribe([&] { ++reached; });
    provider->Field->LineWasCompleted.Raise(100, 1);
    EXPECT_EQ(reached, 0) << "equal to the best is not past it";
    // The score goes 10, 11, 21 against a best of 10. Passing it at 11 announces once; the step to
    // 21 only raises the saved best.
    provider->Field->LineWasCompleted.Raise(10, 1);
    provider->Field->LineWasCompleted.Raise(100, 1);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(save->MaxScore, 21);
    // A new level may announce again, now against 21, which 30 passes.
    manager->Prepare();
    provider->Field->LineWasCompleted.Raise(300, 1);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(save->SaveId(), "ScoreSave");
}

TEST_F(ScoreTest, AScorePastIntsRangeStaysAtItsEnd) {
    // The module divides the score, so a tiny one makes it enormous. Converting a float beyond
    // int's range is undefined in C++, hence the expected clamp.
    settings->scoreModule = 1e-30f;  // a damaged settings file
    provider->Field->LineWasCompleted.Raise(240, 3);
    EXPECT_EQ(manager->CurrentValue, std::numeric_limits<int>::max());
}

TEST(ScoreFormat, RunningAndBestScoreTexts) {
    // Pads to at least three digits and groups thousands with commas; the best score uses grouping
    // alone.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "000"}, {7, "007"}, {42, "042"}, {99, "099"}, {100, "100"}, {1234, "1,234"}, {1234567, "1,234,567"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ScoreFormat::RunningScore(value), text) << value;
    EXPECT_EQ(ScoreFormat::Fill("Best: {0}", {ScoreFormat::Grouped(12345)}), "Best: 12,345");
}

TEST(ScoreFormat, TopPercentExamples) {
    // The share of a normal distribution below the first argument, with the second as mean and the
    // third as deviation. The approximation lands just under 50, and the text cuts digits off
    // instead of rounding, hence 49.
    EXPECT_NEAR(ScoreFormat::TopPlayerPercent(50, 50, 10), 49.99998, 1e-5);
    EXPECT_EQ(ScoreFormat::TopPercentText(ScoreFormat::TopPlayerPercent(50, 50, 10)), "49");
    // (70 - 50) / 10 is two deviations, or 97.72 percent. More decimals are shown the closer the
    // value gets to 100, so that top scores remain distinguishable.
    EXPECT_EQ(ScoreFormat::TopPercentText(ScoreFormat::TopPlayerPercent(70, 50, 10)), "97.72");
    EXPECT_EQ(ScoreFormat::TopPercentText(ScoreFormat::TopPlayerPercent(80, 50, 10)), "99.8650");
    EXPECT_LT(ScoreFormat::TopPlayerPercent(20, 50, 10), 0.2) << "the error function is odd";
    EXPECT_EQ(ScoreFormat::TopPercentText(0.000012), "0") << "fixed notation, never exponent form";
    EXPECT_EQ(ScoreFormat::TopPercentText(99.95), "99.95000");
    EXPECT_EQ(ScoreFormat::TopPercentText(100.0), "100.000000000000");
}

TEST_F(ScoreTest, LabelsShowTheirTexts) {
    auto text = std::make_shared<Sink>();
    save->MaxScore = 70;
    // A best score of 70 under the default settings gives the same 97.72 as the example above.
    // Both labels share one sink, so the order of the Start calls is the order of the texts.
    TopPlayerScorePercentage top(settings, save, text, "Top {0}");
    top.Start();
    MaxScoreView best(save, text);
    best.Start();
    EXPECT_EQ(text->texts, (std::vector<std::string>{"Top <size=100>97.72%</size>", "70"}));

    auto running = std::make_shared<Sink>();
    ScoreView view(manager, routines, running);
    view.Start();
    for (int i = 0; i < 4; ++i) {
        // BeginFrame sets the frame's time step, so it comes before the update that uses it.
        Engine::Time::BeginFrame(0.1, 0);
        loop.Run(Engine::LoopPhase::Update);
    }
    // Four frames with an unchanged score write the text just once.
    EXPECT_EQ(running->texts, std::vector<std::string>{"000"});
    provider->Field->LineWasCompleted.Raise(240, 1);
    for (int i = 0; i < 5; ++i) {
        Engine::Time::BeginFrame(0.1, 0);
        loop.Run(Engine::LoopPhase::Update);
    }
    EXPECT_EQ(running->texts.back(), "024");
    // The starting 000 and the final 024 are two texts, so more than three means at least two
    // others were written on the way.
    EXPECT_GT(running->texts.size(), 3u) << "counted up through intermediate values";
}

}  // namespace
}  // namespace Veltro::Granulo
