#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/field/checkers/LevelSignals.h"
#include "game/modes/moves/MovesController.h"
#include "game/modes/moves/ReviveController.h"
#include "game/modes/moves/TryReviveCommand.h"
#include "tests/game/field/update/LoopHarness.h"

namespace Veltro::Granulo {
namespace {

class FakeAlphaLevels final : public IAlphaLevelProvider {
public:
    int CurrentLevelNumber() const override { return level->LevelNumber(); }
    const std::shared_ptr<LevelBased::ILevel<AlphaLevelData>>& CurrentLevel() const override { return level; }
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> GetLevelByNumber(int) override { return level; }
    void Set(int number, int movesAmount) {
        auto config = std::make_shared<LevelBased::LevelConfig<AlphaLevelData>>();
        config->levelData.modeData.movesAmount = movesAmount;
        level = std::make_shared<LevelBased::Level<AlphaLevelData>>(number, config);
    }
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> level;
};

class Coloring final : public IBlockColoring {
public:
    int ColorSetCount() const override { return 5; }
    int ShadeCount(int) const override { return 3; }
    std::optional<int> DesignShade(BlockFormType, int, int) const override { return 0; }
};
struct Painter final : IBlockCellPainter {
    void CalculateCellBlockColor(Block&) const override {}
};
struct SecondLevel final : ILevelNumberSource {
    int LevelNumber() const override { return 2; }
};
struct TotalLevel final : ITotalLevelSource {
    int GetTotalCurrentLevel() const override { return total; }
    int total = 5;
};

struct Counter final : Tools::ITimeCounter {
    float Time() const override { return 0.0f; }
    bool IsPaused() const override { return paused; }
    void Init() override {}
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    bool paused = true;
};
struct TimeCounters final : LevelBased::ITimeCounterController {
    Tools::ITimeCounter& GamePlayTimeCounter() const override { return *play; }
    Tools::ITimeCounter& TotalTimeCounter() const override { return *play; }
    std::shared_ptr<Counter> play = std::make_shared<Counter>();
};

// The revive window as the command sees it.
struct FakeOffer final : IReviveOffer {
    void Show(ReviveFailReason r, std::function<void()> success, std::function<void()> reject) override {
        ++shown;
        reason = r;
        onSuccess = std::move(success);
        onReject = std::move(reject);
    }
    int shown = 0;
    ReviveFailReason reason{};
    std::function<void()> onSuccess, onReject;
};

// An Alpha level of a 16 x 15 field (blocks of 2-cell squares) with the real loop,
// spawner, failing checker, move counter and revive.
class MovesTest : public ::testing::Test {
protected:
    MovesTest() {
        bus->DeclareSignal<LevelStarted>();
        bus->DeclareSignal<LevelFailing>();
        failings = bus->Subscribe<LevelFailing>([this] { ++failed; });
        fieldSettings->fieldParameters.widthX = 16;
        fieldSettings->fieldParameters.heightY = 15;
        fieldSettings->fieldParameters.blockSize = 2;
        fieldSettings->fieldParameters.loseYHeightIndex = 1;
        h.provider->Field = std::make_shared<Field>(fieldSettings->fieldParameters, h.pool);
        settings->gravitySpeedCoefRanges = {{1, 100, 1.0f, 3, 1.0f}};
        reviveSettings->maxRevivesPerLevel = 1;
        levels->Set(1, 2);
    }
    ~MovesTest() override { h.provider->Field.reset(); }

    // As the level preparation and start do it: spawner, moves, then the loop and checks.
    void StartLevel() {
        spawner->Prepare(h.field(), std::make_shared<Coloring>());
        spawner->SpawnNext();
        moves->Prepare();
        failingChecker->Initialize();
        bus->Fire(LevelStarted{});
        updater->Prepare();
    }
    void Land() { h.field().BlockLanded.Raise(*h.field().Block()); }
    void Grain(int x, int y) {
        Cell& c = *h.field().CellsMatrix(y, x);
        c.isEmpty = false;
        c.colorId = 1;
        c.UpdateColorViewId();
    }

    Testing::LoopHarness h;
    std::shared_ptr<CellPool> blockPool = std::make_shared<CellPool>(4096);  // outlives the field's blocks
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<FieldSettings> fieldSettings = std::make_shared<FieldSettings>();
    std::shared_ptr<FakeAlphaLevels> levels = std::make_shared<FakeAlphaLevels>();
    std::shared_ptr<AlphaLevelBasedSettings> settings = std::make_shared<AlphaLevelBasedSettings>();
    std::shared_ptr<ReviveSettings> reviveSettings = std::make_shared<ReviveSettings>();
    std::shared_ptr<TotalLevel> total = std::make_shared<TotalLevel>();
    std::shared_ptr<FieldUpdater> updater = std::make_shared<FieldUpdater>(
        h.provider, std::make_shared<FieldUpdateSettings>(), h.routines, std::make_shared<PauseController>(),
        std::make_shared<FixedGravitySpeedCoefProvider>());
    std::shared_ptr<GameBlockSpawner> spawner = std::make_shared<GameBlockSpawner>(
        fieldSettings, blockPool, std::make_shared<Painter>(), std::make_shared<SecondLevel>(),
        std::make_shared<FixedColorsAmountProvider>(3));
    std::shared_ptr<LevelFailingChecker> failingChecker = std::make_shared<LevelFailingChecker>(bus, h.provider);
    std::shared_ptr<MovesController> moves = std::make_shared<MovesController>(levels, settings, h.provider, updater, bus);
    std::shared_ptr<ReviveControllerAlpha> revive = std::make_shared<ReviveControllerAlpha>(
        total, reviveSettings, h.provider, updater, spawner, failingChecker, moves);
    int failed = 0;
    Engine::SignalSubscription failings;
};

struct BudgetCase {
    const char* name;
    int movesAmount;
    float movesCoef;
    int expected;
};

class MoveBudget : public MovesTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(MoveBudget, LevelMovesTimesTheRegionsCoefRoundedHalvesToEven) {
    settings->gravitySpeedCoefRanges = {{1, 100, 1.0f, 3, GetParam().movesCoef}};
    levels->Set(3, GetParam().movesAmount);
    moves->Prepare();
    EXPECT_EQ(moves->CurrentMovesAmount, GetParam().expected);
    EXPECT_EQ(moves->StartMovesAmount, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveBudget,
                         ::testing::Values(BudgetCase{"HalfDownToEven", 25, 0.9f, 22}, BudgetCase{"HalfUpToEven", 25, 1.1f, 28},
                                           BudgetCase{"Plain", 25, 1.0f, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, LastMoveTakesTheNextBlockAwayAndFailsOnceTheSandHasSettled) {
    StartLevel();
    int updates = 0;
    auto sub = moves->WasUpdated.Subscribe([&] { ++updates; });
    Land();
    EXPECT_EQ(moves->CurrentMovesAmount, 1);
    EXPECT_NE(h.field().Block(), nullptr) << "the spawner put the next block in play";
    Grain(5, 0);  // still falling when the moves run out
    Land();
    EXPECT_EQ(moves->CurrentMovesAmount, 0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(h.field().Block(), nullptr);
    EXPECT_FALSE(updater->IsUpdatingField());
    EXPECT_TRUE(updater->IsUpdatingFieldOutOfMoves());
    EXPECT_EQ(failed, 0);

    for (int i = 0; i < 200 && failed == 0; ++i) h.Frame();
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(h.field().CellsMatrix(14, 5)->IsGrain()) << "settled at the bottom first";
    for (int i = 0; i < 50; ++i) h.Frame();
    EXPECT_EQ(failed, 1);
}

TEST_F(MovesTest, NoBudgetNeverEndsTheLevel) {
    levels->Set(1, 0);
    StartLevel();
    Land();
    Land();
    EXPECT_EQ(moves->CurrentMovesAmount, -2);
    EXPECT_FALSE(updater->IsUpdatingFieldOutOfMoves());
}

TEST_F(MovesTest, ReviveClearsTheTopRowsAddsMovesAndRestartsPlay) {
    StartLevel();
    int used = 0;
    auto sub = revive->ReviveWasUsed.Subscribe([&] { ++used; });
    Land();
    Land();
    for (int i = 0; i < 200 && failed == 0; ++i) h.Frame();
    ASSERT_EQ(failed, 1);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) Grain(x, y);

    revive->ApplyReviving();
    // 0.7 x 15 = 10.5 rows: 10.
    for (int y = 0; y < 15; ++y) EXPECT_EQ(h.field().CellsMatrix(y, 3)->isCompleted, y < 10) << "row " << y;
    EXPECT_EQ(moves->CurrentMovesAmount, 10);
    EXPECT_TRUE(updater->IsUpdatingField());
    EXPECT_NE(h.field().Block(), nullptr);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(revive->RevivingsUsageAmountOnLevel(), 1);

    // Overflow is checked again, and the move counter is armed again.
    h.field().RunOutOfSpaceForBlock.Raise(*h.field().Block());
    EXPECT_EQ(failed, 2);
    updater->StopUpdateField();
    for (int i = 0; i < 10; ++i) Land();
    EXPECT_TRUE(updater->IsUpdatingFieldOutOfMoves());
}

TEST_F(MovesTest, ReviveAfterAnOverflowAddsToTheMovesLeft) {
    levels->Set(1, 6);
    StartLevel();
    Land();
    h.field().RunOutOfSpaceForBlock.Raise(*h.field().Block());
    revive->ApplyReviving();
    EXPECT_EQ(moves->CurrentMovesAmount, 15);
}

struct OfferCase {
    const char* name;
    int totalLevel;
    int maxRevives;
    int used;
    bool expected;
};

class ReviveAllowed : public MovesTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ReviveAllowed, FromTheFirstReviveLevelWhileRevivesAreLeft) {
    const OfferCase& c = GetParam();
    StartLevel();
    total->total = c.totalLevel;
    reviveSettings->maxRevivesPerLevel = c.maxRevives;
    for (int i = 0; i < c.used; ++i) revive->ApplyReviving();
    EXPECT_EQ(revive->CanRevive(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Revives, ReviveAllowed,
                         ::testing::Values(OfferCase{"BelowFirstLevel", 4, 3, 0, false}, OfferCase{"FirstLevel", 5, 1, 0, true},
                                           OfferCase{"DefaultMaximumNone", 9, 0, 0, false},
                                           OfferCase{"MaximumUsed", 9, 2, 2, false}, OfferCase{"OneLeft", 9, 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, LevelEndGivesTheNextLevelItsRevivesAgain) {
    StartLevel();
    revive->ApplyReviving();
    EXPECT_FALSE(revive->CanRevive());
    revive->OnLevelEnding();
    EXPECT_TRUE(revive->CanRevive());
}

class TryReviveTest : public MovesTest {
protected:
    std::shared_ptr<FakeOffer> offer = std::make_shared<FakeOffer>();
    std::shared_ptr<TimeCounters> time = std::make_shared<TimeCounters>();
    TryReviveCommand command{offer, revive, time, moves};
};

TEST_F(TryReviveTest, NotAllowedAnswersFalseWithoutAWindow) {
    total->total = 4;
    StartLevel();
    auto task = command.Execute();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(offer->shown, 0);
}

TEST_F(TryReviveTest, AcceptedReviveIsAppliedAndResumesThePlayTime) {
    StartLevel();
    Land();
    Land();
    for (int i = 0; i < 200 && failed == 0; ++i) h.Frame();
    auto task = command.Execute();
    ASSERT_EQ(offer->shown, 1);
    EXPECT_EQ(offer->reason, ReviveFailReason::Moves);
    EXPECT_FALSE(task.IsCompleted());
    offer->onSuccess();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_FALSE(time->play->IsPaused());
    EXPECT_EQ(moves->CurrentMovesAmount, 10);
}

TEST_F(TryReviveTest, DeclinedOfferAnswersFalseAndRevivesNothing) {
    StartLevel();
    auto task = command.Execute();
    EXPECT_EQ(offer->reason, ReviveFailReason::Space) << "moves were left";
    offer->onReject();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(revive->RevivingsUsageAmountOnLevel(), 0);
    EXPECT_TRUE(time->play->IsPaused());
}

}  // namespace
}  // namespace Veltro::Granulo
