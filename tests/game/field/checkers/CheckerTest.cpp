/*
 * Tests that a level's failing and completing signals fire once per level and fall silent when it
 * ends. The fixture connects both checkers to one bus; the failing one hears the field's
 * out-of-space event and the completing one hears the goal's update event. LevelStarted arms them,
 * so each test fires it before raising either event. Counters subscribed to the two result signals
 * hold what the tests compare.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/field/checkers/AlphaGoalsLevelCompletingChecker.h"
#include "game/field/checkers/LevelFailingChecker.h"
#include "game/field/checkers/LevelSignals.h"
#include "game/field/model/CellPool.h"

namespace Veltro::Granulo {
namespace {

class Goal final : public ILevelGoal {
public:
    int CurrentValue() const override { return current; }
    int TargetValue() const override { return 10; }
    Tools::Event<>& WasUpdated() override { return updated; }
    // The value is stored before the event is raised, so a listener that reads CurrentValue sees
    // the new one.
    void Set(int value) {
        current = value;
        updated.Raise();
    }
    int current = 0;
    Tools::Event<> updated;
};

struct Goals final : IGoalController {
    std::shared_ptr<ILevelGoal> Goal() const override { return goal; }
    std::shared_ptr<ILevelGoal> goal;
};

class CheckerTest : public ::testing::Test {
protected:
    CheckerTest() {
        bus->DeclareSignal<LevelStarted>();
        bus->DeclareSignal<LevelFailing>();
        bus->DeclareSignal<LevelCompleting>();
        outside.MakeSharedEmpty();
        NewField();
        failingChecker.Initialize();
        completingChecker.Initialize();
        // The goal is supplied only after both checkers are initialized, so Initialize runs with
        // an empty goal pointer.
        goals->goal = goal;
        s1 = bus->Subscribe<LevelFailing>([this] { ++failings; });
        s2 = bus->Subscribe<LevelCompleting>([this] { ++completings; });
    }
    // The field is released while the pool it was built with is still alive.
    ~CheckerTest() override { provider->Field.reset(); }

    void NewField() {
        FieldParameters p;
        p.widthX = 8;
        p.heightY = 12;
        provider->Field = std::make_shared<Field>(p, pool);
    }
    // Raises the event directly, with no landing. It looks the field up on each call, so after
    // NewField it reaches the replacement.
    void Overflow() {
        Block block(BlockFormType::O, 1, 1, pool, outside);
        provider->Field->RunOutOfSpaceForBlock.Raise(block);
    }

    CellPool pool{1024};
    Cell outside;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<Goal> goal = std::make_shared<Goal>();
    std::shared_ptr<Goals> goals = std::make_shared<Goals>();
    LevelFailingChecker failingChecker{bus, provider};
    AlphaGoalsLevelCompletingChecker completingChecker{bus, goals};
    int failings = 0;
    int completings = 0;
    Engine::SignalSubscription s1, s2;
};

TEST_F(CheckerTest, FailingFiresOncePerLevelAndAgainAfterARevive) {
    bus->Fire(LevelStarted{});
    failingChecker.Revive();  // before any fire: changes nothing
    Overflow();
    Overflow();
    EXPECT_EQ(failings, 1);
    failingChecker.Revive();
    Overflow();
    EXPECT_EQ(failings, 2);
    bus->Fire(LevelStarted{});
    Overflow();
    EXPECT_EQ(failings, 3);
}

TEST_F(CheckerTest, CompletingFiresOnceWhenTheGoalIsReached) {
    bus->Fire(LevelStarted{});
    goal->Set(9);
    EXPECT_EQ(completings, 0);
    // 25 is past the target of 10, so completion must not depend on hitting 10 exactly. The update
    // to 30 must add no second signal.
    goal->Set(25);
    goal->Set(30);
    EXPECT_EQ(completings, 1);
    bus->Fire(LevelStarted{});
    goal->Set(10);
    EXPECT_EQ(completings, 2);
}

TEST_F(CheckerTest, BothAreSilentAfterTheLevelEnding) {
    bus->Fire(LevelStarted{});
    failingChecker.OnLevelEnding();
    completingChecker.OnLevelEnding();
    Overflow();
    goal->Set(12);
    // A direct call takes the goal event out of the picture: even with 12 of 10 reached, an ended
    // level stays silent.
    completingChecker.TryFire();
    EXPECT_EQ(failings, 0);
    EXPECT_EQ(completings, 0);
}

TEST_F(CheckerTest, FailingCommandMayReviveAndDropTheFieldInsideTheLanding) {
    bus->Fire(LevelStarted{});
    // The handler runs inside BlockStep, while the old field is still handling the landing.
    // Replacing the field there checks that the step and the checker both survive losing it.
    auto handler = bus->Subscribe<LevelFailing>([this] {
        provider->Field.reset();
        NewField();
        failingChecker.Revive();
    });
    // A real landing above the losing row.
    Field& field = *provider->Field;
    auto block = std::make_shared<Block>(BlockFormType::O, 1, 1, pool, outside);
    block->Index = {3, 0};
    // The 2 x 2 block covers rows 0 and 1, so a full row 2 right below it makes the very first
    // step a landing.
    for (int x = 0; x < 8; ++x) field.CellsMatrix(2, x)->isEmpty = false;
    field.SetNewBlock(block);
    EXPECT_TRUE(field.BlockStep());
    EXPECT_EQ(failings, 1);
    EXPECT_NE(&field, provider->Field.get());
    Overflow();
    EXPECT_EQ(failings, 2) << "re-armed on the new field";
}

}  // namespace
}  // namespace Veltro::Granulo
