/*
 * Checks the end of a level at three depths. With noting listeners it pins the exact order in
 * which each mode's ending command stops things. With real field controllers it shows that an
 * ended level no longer reacts to its field or to input, and that the next level is heard again.
 * The last tests cover what follows: the pending level becomes current, the cells return to their
 * pool, the game window closes, and leaving the mode cleans up the level parent where there is
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/saves/SaveContext.h"
#include "game/field/checkers/LevelFailingChecker.h"
#include "game/field/checkers/LevelSignals.h"
#include "game/field/input/GameInput.h"
#include "game/field/model/Block.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/field/update/FieldUpdater.h"
#include "game/flow/ending/LevelEndedCommands.h"
#include "game/flow/ending/LevelEndingCommands.h"
#include "game/flow/ending/ModeSteps.h"
#include "game/flow/levels/Level.h"
#include "platform/core/PlayerLoop.h"
#include "platform/engine/Routine.h"
#include "platform/signals/SignalBus.h"
#include "tests/game/field/input/FakeInputProvider.h"

namespace Veltro::LevelBased {
namespace {

using Journal = std::vector<std::string>;
using Granulo::Testing::FakeInputProvider;

// Writes its own name when told of the ending, so the journal shows who was called and when.
struct NoteListener final : ILevelEndingListener {
    NoteListener(std::shared_ptr<Journal> j, std::string n) : journal(std::move(j)), name(std::move(n)) {}
    void OnLevelEnding() override { journal->push_back(name); }
    std::shared_ptr<Journal> journal;
    std::string name;
};

// Shares the journal with the listeners, so the place of the save among them is checked as well.
struct NoteSaver final : Orvane::Saves::ISaveScheduler {
    explicit NoteSaver(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
    void ScheduleSave() override { journal->push_back("save"); }
    std::shared_ptr<Journal> journal;
};

// A mode container with noting listeners bound under the ending ids.
class EndingOrderTest : public ::testing::Test {
protected:
    // A listener is bound under each id, even those a given mode has no use for, so a command that
    // notified too many would show up in the journal.
    EndingOrderTest() {
        c.Bind<Orvane::Input::IInputProvider>().FromInstance(input);
        c.Bind<Orvane::Saves::ISaveScheduler>().FromInstance(std::make_shared<NoteSaver>(journal));
        for (std::string id : {"FieldUpdater", "LevelFailingChecker", "GameInput", "LevelTimeCounter", "Feedbacks",
                               "Revive", "CompletingChecker", "Goal", "Moves", "GravityRamp"}) {
            c.Bind<ILevelEndingListener>().WithId(id).FromInstance(std::make_shared<NoteListener>(journal, id));
        }
    }
    template <class T>
    void Run() {
        // Turned on first, so that the last check proves the command turned it off.
        input->enabled = true;
        c.Bind<ILevelEndingCommand>().To<T>().AsSingle();
        auto task = c.Resolve<ILevelEndingCommand>()->Execute();
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << "the ending step has no wait";
        EXPECT_FALSE(input->enabled);
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FakeInputProvider> input = std::make_shared<FakeInputProvider>();
    Engine::Di::Container c{"Mode"};
};

// The part all three modes share. The save comes once the updater, failing checker and input have
// been told, and before the rest.
const Journal Common{"FieldUpdater", "LevelFailingChecker", "GameInput", "save", "LevelTimeCounter", "Feedbacks"};

// The head is taken by value, so appending to it leaves Common unchanged.
Journal With(Journal head, const Journal& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Ten entries in all; of the bound ids only GravityRamp is left out.
TEST_F(EndingOrderTest, AlphaStopsTheLevelThenItsGoalAndMoves) {
    Run<LevelEndingCommandAlpha>();
    EXPECT_EQ(*journal, With(Common, {"Revive", "CompletingChecker", "Goal", "Moves"}));
}

// Beta shares the Revive step with Alpha but has none for completion, goal or moves.
TEST_F(EndingOrderTest, BetaStopsTheLevelThenTheGravityRamp) {
    Run<LevelEndingCommandBeta>();
    EXPECT_EQ(*journal, With(Common, {"Revive", "GravityRamp"}));
}

TEST_F(EndingOrderTest, GammaHasNoReviveReset) {
    Run<LevelEndingCommandGamma>();
    EXPECT_EQ(*journal, Common);
}

// Two levels of a falling-block mode with the real per-level controllers of the field.
class DetachTest : public ::testing::Test {
protected:
    // Fills the listener slots of the ending command that this test does not look at.
    struct Silent final : ILevelEndingListener {
        void OnLevelEnding() override {}
    };
    struct Saves final : Orvane::Saves::ISaveScheduler {
        void ScheduleSave() override { ++count; }
        int count = 0;
    };
    struct Screen final : Granulo::IGameScreen {
        Engine::Vector2 Size() const override { return {800.0f, 1700.0f}; }
    };
    // Reports no blocker anywhere, so a gesture that has no effect later on cannot be put down to
    // one.
    struct NoBlockers final : Granulo::IInputBlockerTest {
        bool IsOverBlocker(Engine::Vector2) override { return false; }
    };

    // The signals are declared before the checker and the input controller, which both hold this
    // bus, are initialized. The extra subscription counts each LevelFailing that gets through.
    DetachTest() {
        outside.MakeSharedEmpty();
        bus->DeclareSignal<Granulo::LevelStarted>();
        bus->DeclareSignal<Granulo::LevelFailing>();
        failing = bus->Subscribe<Granulo::LevelFailing>([this] { ++failings; });
        checker->Initialize();
        game.Initialize();
    }
    // The input controller lets go of the level first, then the provider drops the field, all
    // while the pool and the other members still exist.
    ~DetachTest() override {
        game.OnLevelEnding();
        provider->Field.reset();
    }

    // Adapts a real controller to the interface that the ending command calls.
    template <class T>
    static std::shared_ptr<ILevelEndingListener> Of(std::shared_ptr<T> controller) {
        return std::make_shared<LevelEndingListener<T>>(std::move(controller));
    }
    // The field goes into the provider and the block onto the field before LevelStarted fires,
    // because the controllers reach the field through the provider. Prepare comes last. Replacing
    // provider->Field leaves an earlier field alive for whoever still holds the returned pointer.
    std::shared_ptr<Granulo::Field> StartLevel() {
        Granulo::FieldParameters p;
        p.widthX = 40;
        p.heightY = 40;
        p.blockSize = 2;
        provider->Field = std::make_shared<Granulo::Field>(p, pool);
        auto block = std::make_shared<Granulo::Block>(Granulo::BlockFormType::T, 2, 2, pool, outside);
        block->Index = {14, 10};
        provider->Field->SetNewBlock(block);
        bus->Fire(Granulo::LevelStarted{});
        updater->Prepare();
        return provider->Field;
    }
    // Adds up the listeners of four field events; 0 means that none of the four has any.
    static int Listeners(const Granulo::Field& f) {
        return f.RunOutOfSpaceForBlock.ListenerCount() + f.BlockLanded.ListenerCount() +
               f.NewBlockSpawned.ListenerCount() + f.LineWasCompleted.ListenerCount();
    }

    // Has to serve two fields at once, as the test keeps the first while the second is running: 2
    // * 40 * 40 = 3200 positions, plus the blocks.
    Granulo::CellPool pool{8192};
    Granulo::Cell outside;
    Engine::PlayerLoop loop;
    Engine::RoutineRunner routines{loop};
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Granulo::FieldProvider> provider = std::make_shared<Granulo::FieldProvider>();
    std::shared_ptr<FakeInputProvider> input = std::make_shared<FakeInputProvider>();
    std::shared_ptr<Granulo::PauseController> pause = std::make_shared<Granulo::PauseController>();
    // Members are initialized in the order of their declaration, so this one must come after
    // provider, routines and pause. For the same reason ending stands below the controllers it
    // wraps.
    std::shared_ptr<Granulo::FieldUpdater> updater = std::make_shared<Granulo::FieldUpdater>(
        provider, std::make_shared<Granulo::FieldUpdateSettings>(), routines, pause,
        std::make_shared<Granulo::FixedGravitySpeedCoefProvider>());
    std::shared_ptr<Granulo::LevelFailingChecker> checker = std::make_shared<Granulo::LevelFailingChecker>(bus, provider);
    Granulo::GameInput game{input,
                            provider,
                            bus,
                            Orvane::Input::CustomInputSettings{},
                            updater,
                            pause,
                            std::make_shared<Screen>(),
                            std::make_shared<NoBlockers>()};
    std::shared_ptr<Saves> saves = std::make_shared<Saves>();
    // The input controller is a plain member, so it is passed as a shared_ptr made from an empty
    // one and the member's address. Such a pointer owns nothing and will not delete it.
    LevelEndingCommandBeta ending{input,
                                  Of(updater),
                                  Of(checker),
                                  Of(std::shared_ptr<Granulo::GameInput>(std::shared_ptr<Granulo::GameInput>(), &game)),
                                  saves,
                                  std::make_shared<Silent>(),
                                  std::make_shared<Silent>(),
                                  std::make_shared<Silent>(),
                                  std::make_shared<Silent>()};
    Engine::SignalSubscription failing;
    int failings = 0;
};

TEST_F(DetachTest, AfterTheEndingOnlyTheNextLevelsFieldIsHeard) {
    std::shared_ptr<Granulo::Field> first = StartLevel();
    // Makes sure there is something to detach; otherwise the zero expected later would prove
    // nothing.
    ASSERT_GT(Listeners(*first), 0);
    ASSERT_TRUE(updater->IsUpdatingField());
    input->enabled = true;

    ending.Execute().Forget();
    EXPECT_FALSE(input->enabled);
    EXPECT_FALSE(updater->IsUpdatingField());
    EXPECT_EQ(saves->count, 1);
    // Raises the event by hand on the ended level's field. The same call on the second field
    // further down does count, so the silence here is the work of the ending.
    first->RunOutOfSpaceForBlock.Invoke(*first->Block());
    EXPECT_EQ(failings, 0) << "no LevelFailing once the level has ended";
    const Engine::Vector2Int before = first->Block()->Index;
    // A tap, then a drag of 200 units to the right. Neither may move the block, whose index was
    // read just before.
    input->tap.Invoke({400.0f, 900.0f});
    input->Press({400, 900});
    input->DragTo({400, 900});
    input->DragTo({600, 900});
    EXPECT_EQ(first->Block()->Index, before) << "the block controls let go of the input";

    std::shared_ptr<Granulo::Field> second = StartLevel();
    EXPECT_EQ(Listeners(*first), 0) << "nothing of the first level is still subscribed";
    EXPECT_GT(Listeners(*second), 0);
    // Exactly 1 means that the checker listens to the new field, and does so once, not twice.
    second->RunOutOfSpaceForBlock.Invoke(*second->Block());
    EXPECT_EQ(failings, 1);
    EXPECT_FALSE(updater->IsUpdatingField()) << "the second field's overflow stops the loop";
}

// Level numbers without data.
struct Levels final : ILevelSwitcher {
    void MoveToNext() override { ++pending; }
    void MoveTo(int n) override { pending = n; }
    void ApplyPendingLevel() override { current = pending; }
    // Both numbers start at 3, so an apply without a move changes nothing.
    int current = 3;
    int pending = 3;
};

struct GameWindow final : IGameWindowControl {
    void Open() override { open = true; }
    // Returns whether the window was open, so closing a closed one gives false and is no error.
    bool TryClose() override {
        const bool was = open;
        open = false;
        return was;
    }
    bool open = true;
};

class EndedTest : public ::testing::Test {
protected:
    // 8 by 10 makes a field of 80 cells, which fits the pool of 200.
    EndedTest() {
        Granulo::FieldParameters p;
        p.widthX = 8;
        p.heightY = 10;
        provider->Field = std::make_shared<Granulo::Field>(p, pool);
    }
    Granulo::CellPool pool{200};
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<Granulo::FieldProvider> provider = std::make_shared<Granulo::FieldProvider>();
    std::shared_ptr<GameWindow> window = std::make_shared<GameWindow>();
    LevelEndedCommandAlpha ended{levels, provider, window};
};

TEST_F(EndedTest, AfterACompletionTheNextLevelIsCurrentTheCellsArePooledAndTheWindowClosed) {
    // Read after the fixture has built the field, so its 80 cells are already taken. The index
    // must rise by that many when they come back.
    const int freeBefore = pool.CurrentItemIndex();
    levels->MoveToNext();
    EXPECT_TRUE(ended.Execute().IsCompletedSuccessfully());
    EXPECT_EQ(levels->current, 4);
    EXPECT_EQ(pool.CurrentItemIndex(), freeBefore + 80) << "every field cell is back";
    EXPECT_FALSE(window->open);

    // The field object outlives the ended command. Its destructor must not return cells that are
    // already back, or the index would climb past the first 80.
    provider->Field.reset();
    EXPECT_EQ(pool.CurrentItemIndex(), freeBefore + 80) << "destroying the field returns none twice";
}

// Covers the cases with nothing to do: pending equals current at 3, the window is already closed
// and, in the second run, the provider holds no field.
TEST_F(EndedTest, WithoutAPendingChangeTheLevelStaysAndAClosedWindowIsFine) {
    window->open = false;
    ended.Execute().Forget();
    EXPECT_EQ(levels->current, 3);
    provider->Field.reset();
    EXPECT_NO_THROW(ended.Execute().Forget()) << "a mode left before any level has no field";
}

struct Parent final : ILevelParentCleanUp {
    Engine::Task<void> TryCleanUp() override {
        ++cleanUps;
        return Engine::CompletedTask();
    }
    int cleanUps = 0;
};
// A null parent stands for a scene without one, and that is the starting state.
struct ParentProvider final : Orvane::Utils::IProvider<ILevelParentCleanUp> {
    ILevelParentCleanUp* Instance() const override { return parent; }
    ILevelParentCleanUp* parent = nullptr;
};

TEST(ModeStepsTest, ExitCleansTheLevelParentUpWhenTheSceneHasOne) {
    auto provider = std::make_shared<ParentProvider>();
    ExitModeCommand exit{provider};
    EXPECT_TRUE(exit.Execute().IsCompletedSuccessfully()) << "no parent: nothing to do";
    Parent parent;
    // The provider only points to the local above, which outlives the Execute call below.
    provider->parent = &parent;
    exit.Execute().Forget();
    EXPECT_EQ(parent.cleanUps, 1);
    EXPECT_TRUE(EnterModeCommand{}.Execute().IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Veltro::LevelBased
