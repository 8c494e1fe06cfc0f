/*
 * Exercises the part of saving that needs no files: how live objects become records and back,
 * which of two saves wins, and when a save may be written. Saveables enter the registry through
 * Construct, and the Saver goes through them in that order to build or load a save. SaveScheduler
 * collects requests, asks SaveContext whether anything blocks them and passes a fresh save to a
 * worker. RecordingWorker takes that place here and keeps what it receives for the checks.
 */
#include <gtest/gtest.h>

#include "framework/saves/SaveData.h"
#include "tests/framework/saves/SavesTestSupport.h"

namespace {

using namespace SavesTesting;
using namespace std::chrono_literals;
using Engine::LogLevel;

using SaveablesTest = SavesFixture;

TEST_F(SaveablesTest, LoadAppliesRecordsAndGivesMissingIdsTheirFirstRunState) {
    Purse purse;
    BestScore score;
    purse.Construct(registry);
    score.Construct(registry);
    // These live values differ from the stored ones and from the defaults, so each check shows
    // where its result came from.
    score.best = 50;
    score.constructed = 99;
    auto model = Model(clock->UtcNow());
    auto stored = std::make_shared<BestScore>();
    stored->best = 120;
    stored->constructed = 1;
    // Only the score goes into the model. WalletSave is left out to reach the path for a missing
    // record.
    model->Set("ScoreSave", stored);

    saver->LoadFromSave(LocalSaveData(model, false));
    EXPECT_EQ(score.best, 120);
    EXPECT_EQ(score.constructed, 99);  // not a saved member
    EXPECT_EQ(purse.state.coins, 10);  // PrepareInitial of a missing record
}

TEST_F(SaveablesTest, InitialSaveRunsPrepareInitialOnEverySaveable) {
    Purse purse;
    BestScore score;
    purse.Construct(registry);
    score.Construct(registry);
    score.best = 5;
    // BestScore does not override PrepareInitialSave, so its present 5 stands, while the purse's
    // override gives 10.
    saver->LoadFromSave(InitialSaveData());
    EXPECT_EQ(purse.state.coins, 10);
    EXPECT_EQ(score.best, 5);  // constructed values are the first-run state
}

TEST_F(SaveablesTest, CreateSaveCopiesEachRecordInRegistrationOrder) {
    BestScore score;
    Purse purse;
    score.Construct(registry);
    purse.Construct(registry);
    score.best = 3;
    const auto save = saver->CreateSave();
    score.best = 4;  // later changes do not reach the save
    // Checked by position, because records follow the order of the Construct calls and not that of
    // the ids.
    ASSERT_EQ(save->Result->Records().size(), 2u);
    EXPECT_EQ(save->Result->Records()[0].first, "ScoreSave");
    EXPECT_EQ(save->Result->Records()[1].first, "WalletSave");
    // BestScore is its own record type, so the stored record can be cast to it. It is a separate
    // object, which is why it still reads 3.
    EXPECT_EQ(dynamic_cast<const BestScore&>(*save->Result->Records()[0].second).best, 3);
    EXPECT_TRUE(save->IsLocalSave());
}

TEST_F(SaveablesTest, FailingRecordStopsTheLoadWithBothErrors) {
    Purse first("First");
    Purse second("Second");
    first.Construct(registry);
    second.Construct(registry);
    // First is registered first and throws at its load. The model holds both ids, so Second stays
    // unloaded because of that failure and not for lack of a record.
    first.failLoads = 1;
    auto model = Model(clock->UtcNow());
    model->Set("First", std::make_shared<PurseSave>());
    model->Set("Second", std::make_shared<PurseSave>());
    LogCapture log;
    EXPECT_THROW(
        {
            try {
                saver->LoadFromSave(LocalSaveData(model, false));
            } catch (const std::runtime_error& e) {
                // EXPECT_THROW checks only the type, so the message is compared here and the
                // exception is thrown on to it.
                EXPECT_STREQ(e.what(), "Could not insert into First");
                throw;
            }
        },
        std::runtime_error);
    // The log holds the cause, while the exception names the saveable; together they lead to the
    // broken record.
    EXPECT_TRUE(log.Has(LogLevel::Error, "Error during deserializing: broken purse"));
    EXPECT_EQ(second.loads, 0);
}

TEST_F(SaveablesTest, DuplicateIdIsRefusedAndDestroyedSaveablesLeave) {
    Purse kept("Same");
    kept.Construct(registry);
    LogCapture log;
    {
        BestScore other;
        other.Construct(registry);
        Purse duplicate("Same");
        // Refused because kept already holds this id. The registry stays at two entries, kept and
        // other.
        duplicate.Construct(registry);
        EXPECT_TRUE(log.Has(LogLevel::Error, "Trying to add duplicate injector: SavesTesting::PurseSave, ignoring"));
        EXPECT_EQ(registry->Saveables().size(), 2u);
    }
    // The refused duplicate had the same id as kept. Its destruction must not take kept's entry
    // along, which the pointer check below confirms.
    ASSERT_EQ(registry->Saveables().size(), 1u);
    EXPECT_EQ(registry->Saveables()[0], &kept);
    EXPECT_EQ(registry->SaveablesTypes().count("ScoreSave"), 0u);
    EXPECT_EQ(saver->CreateSave()->Result->Records().size(), 1u);
}

TEST_F(SaveablesTest, SaveableWithoutInjectorIsNamed) {
    // Construct is not called, so the injector knows nothing of this id.
    Purse purse("Lonely");
    try {
        injector->GetSave(purse);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No save injector found for type Lonely - probably, you forget to register type");
    }
}

TEST(ConflictSolverTest, Table) {
    // Models differ only in their time, which decides a conflict. The record is needed too, since
    // a model without records counts as empty, as emptyModel does below.
    const auto at = [](int seconds) {
        auto model = std::make_shared<SaveModel>(
            SerializationHeader{std::chrono::system_clock::time_point(std::chrono::seconds(seconds)), 1});
        model->Set("ScoreSave", std::make_shared<BestScore>());
        return model;
    };
    // With a null model, the errors flag separates a corrupted save (true) from no save (false).
    const auto local = [](std::shared_ptr<const SaveModel> m, bool errors = false) {
        return std::make_shared<LocalSaveData>(std::move(m), errors);
    };
    const auto remote = [](std::shared_ptr<const SaveModel> m, bool errors = false) {
        return std::make_shared<RemoteSaveData>(std::move(m), errors);
    };
    const auto emptyModel = std::make_shared<SaveModel>(SerializationHeader{});
    struct Case {
        const char* name;
        std::shared_ptr<const SaveData> local, remote;
        ConflictSolveStatus status;
        char pick;  // 'l', 'r' or '-'
    };
    // BothCorrupted needs errors on both sides; corrupted against empty counts as BothEmpty. The
    // remote save wins only if it is strictly later: 20 against 10 picks it, 10 against 10 keeps
    // the local one.
    const Case cases[] = {
        {"both corrupted", local(nullptr, true), remote(nullptr, true), ConflictSolveStatus::BothCorrupted, '-'},
        {"both empty", local(nullptr), remote(emptyModel), ConflictSolveStatus::BothEmpty, '-'},
        {"corrupted and empty", local(nullptr, true), remote(nullptr), ConflictSolveStatus::BothEmpty, '-'},
        {"local later", local(at(20)), remote(at(10)), ConflictSolveStatus::Solved, 'l'},
        {"tie keeps local", local(at(10)), remote(at(10)), ConflictSolveStatus::Solved, 'l'},
        {"remote later", local(at(10)), remote(at(20)), ConflictSolveStatus::Solved, 'r'},
        {"only local", local(at(10)), remote(nullptr, true), ConflictSolveStatus::Solved, 'l'},
        {"only remote", local(nullptr, true), remote(at(10)), ConflictSolveStatus::Solved, 'r'},
    };
    AutoConflictSolver solver;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = solver.Solve(c.local, c.remote);
        EXPECT_EQ(result.Status, c.status);
        // Compares pointers: the solver has to hand back the very object it was given, or null
        // when neither side wins.
        EXPECT_EQ(result.Result, c.pick == 'l' ? c.local : c.pick == 'r' ? c.remote : nullptr);
    }
}

TEST(SaveContextTest, BlockersAreCountedAndAMissingOneIsAnError) {
    SaveContext context;
    EXPECT_TRUE(context.IsBlocked());
    // SaveEnabled removes a blocker and SaveDisabled adds one. A new context already holds
    // Initial, so this single removal opens it.
    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    EXPECT_FALSE(context.IsBlocked());
    LogCapture log;
    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Debug);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Trying to remove Debug blocking context when it wasn't blocking"));
    // Two additions and one removal leave one Debug entry: the same reason can be held several
    // times and needs a release for each.
    context.ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
    context.ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Debug);
    EXPECT_EQ(context.SaveBlockers(), std::vector<SaveBlockingContext>{SaveBlockingContext::Debug});
}

// Keeps ordinary and immediate writes in separate lists, so a test can tell which path was taken.
// inFlight is set by hand.
class RecordingWorker final : public ISaveWorker {
public:
    void Write(std::shared_ptr<const SaveData> saveData) override { writes.push_back(std::move(saveData)); }
    void WriteNow(std::shared_ptr<const SaveData> saveData) override { immediate.push_back(std::move(saveData)); }
    bool HasWritesInFlight() const override { return inFlight; }
    std::vector<std::shared_ptr<const SaveData>> writes;
    std::vector<std::shared_ptr<const SaveData>> immediate;
    bool inFlight = false;
};

// A save asked for in the last frame, or still on its way, is not lost when the game stops.
TEST_F(SaveablesTest, QuittingWritesWhatIsPendingAtOnce) {
    BestScore score;
    score.Construct(registry);
    auto context = std::make_shared<SaveContext>();
    context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    auto worker = std::make_shared<RecordingWorker>();
    SaveScheduler scheduler(context, worker, saver);

    scheduler.FlushOnQuit();
    EXPECT_TRUE(worker->immediate.empty());  // nothing pending: nothing written
    scheduler.ScheduleSave();
    scheduler.FlushOnQuit();
    EXPECT_EQ(worker->immediate.size(), 1u);
    EXPECT_TRUE(worker->writes.empty());
    // No new request is made here: a write still on its way is reason enough to write at once,
    // since it may not finish before the game ends.
    worker->inFlight = true;
    scheduler.FlushOnQuit();
    EXPECT_EQ(worker->immediate.size(), 2u);
    // Blocked saving stays blocked at the end too.
    context->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    // inFlight is still true and a request is pending, so both reasons to write hold and only the
    // Tutorial blocker prevents it.
    scheduler.ScheduleSave();
    scheduler.FlushOnQuit();
    EXPECT_EQ(worker->immediate.size(), 2u);
}

TEST_F(SaveablesTest, SchedulerWritesOncePerFrameAndDropsBlockedRequests) {
    BestScore score;
    score.Construct(registry);
    auto context = std::make_shared<SaveContext>();
    auto worker = std::make_shared<RecordingWorker>();
    SaveScheduler scheduler(context, worker, saver);
    LogCapture log;

    scheduler.ScheduleSave();
    context->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    // Blockers are looked at here and not when the save was requested: Tutorial was added after
    // the request and still appears in the warning.
    scheduler.LateTick();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Save was not performed - Initial,Tutorial"));
    context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    scheduler.LateTick();
    EXPECT_TRUE(worker->writes.empty());  // the blocked request is not kept

    for (int i = 0; i < 10; ++i) scheduler.ScheduleSave();
    score.best = 77;  // the state at the end of the frame is saved
    scheduler.LateTick();
    // The first tick used up all ten requests, so this one has nothing to write.
    scheduler.LateTick();
    ASSERT_EQ(worker->writes.size(), 1u);
    EXPECT_EQ(dynamic_cast<const BestScore&>(*worker->writes[0]->Result->Records()[0].second).best, 77);
}

TEST(EnableSaveDebugTest, TogglesTheDebugBlocker) {
    auto context = std::make_shared<SaveContext>();
    EnableSaveDebug debug(context);
    LogCapture log;
    // Debug is not blocking yet. Passing this on to the context would log its error about a
    // missing blocker, so the toggle has to notice that nothing changes.
    debug.SetSavesEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    debug.SetSavesEnabled(false);
    EXPECT_FALSE(debug.SavesEnabled());
    debug.SetSavesEnabled(true);
    // Only the Debug entry comes and goes; turning saves on here does not lift the Initial block.
    EXPECT_EQ(context->SaveBlockers(), std::vector<SaveBlockingContext>{SaveBlockingContext::Initial});
}

}  // namespace
