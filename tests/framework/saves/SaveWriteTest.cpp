/*
 * Checks that writing a save leaves a whole, loadable file when a step fails, when changes stop
 * halfway or when the process is killed. FileOf builds a save file around a score, a
 * LocalSaveWorker writes it, and BestIn reads the score back, so one number tells which save
 * survived. StartupTest adds a purse and runs the start-up steps: the processor passes the save it
 * read to the shared holder, the applier takes it from there and loads it into the saveables, and
 * the initial block on saving is lifted last. Two tests fork a child that writes to a real folder
 * and kill it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <thread>

#include "framework/saves/SaveStartup.h"
#include "framework/saves/SaveWorker.h"
#include "platform/json/Json.h"
#include "platform/storage/FileSystem.h"
#include "tests/framework/saves/SavesTestSupport.h"

namespace {

using namespace SavesTesting;
using Engine::LogLevel;
using Op = Engine::MemoryFileSystem::Operation;

const std::filesystem::path File = "data/save.dat";

// Appends to the file name without a separator: Sibling(".bak") is data/save.dat.bak, in the same
// folder as the save.
std::filesystem::path Sibling(const char* suffix) {
    auto p = File;
    p += suffix;
    return p;
}

// Stands for a process that dies after `liveOps` changes: later changes never happen.
class DyingFileSystem final : public Engine::IFileSystem {
public:
    explicit DyingFileSystem(Engine::MemoryFileSystem& inner, int liveOps) : inner_(inner), left_(liveOps) {}
    bool Exists(const std::filesystem::path& p) const override { return inner_.Exists(p); }
    Bytes ReadAllBytes(const std::filesystem::path& p) const override { return inner_.ReadAllBytes(p); }
    void WriteAllBytes(const std::filesystem::path& p, std::span<const std::uint8_t> b) override {
        if (Alive()) inner_.WriteAllBytes(p, b);
    }
    void Move(const std::filesystem::path& a, const std::filesystem::path& b) override {
        if (Alive()) inner_.Move(a, b);
    }
    void Delete(const std::filesystem::path& p) override {
        if (Alive()) inner_.Delete(p);
    }
    void Copy(const std::filesystem::path& a, const std::filesystem::path& b) override {
        if (Alive()) inner_.Copy(a, b);
    }
    // Creating folders does nothing and is not counted, so liveOps numbers only the changes to
    // files.
    void CreateDirectories(const std::filesystem::path&) override {}

private:
    // Counts attempted changes down. With liveOps 2 the counter reads 2, then 1, and both changes
    // pass; the third reads 0 and is dropped, as is each later one. A dropped change throws
    // nothing, so the worker carries on as if it had happened.
    bool Alive() { return left_-- > 0; }
    Engine::MemoryFileSystem& inner_;
    int left_;
};

// A fresh folder under the temporary directory, removed with the object.
struct TempFolder {
    // Only picks the name and leaves creating the folder to the worker. The process id and a
    // random number keep parallel runs apart.
    TempFolder()
        : path(std::filesystem::temp_directory_path() /
               ("granulo-saves-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {}
    ~TempFolder() {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

class SaveWriteTest : public SavesFixture {
protected:
    SaveWriteTest() { score.Construct(registry); }

    // Leaves score.best at the given value and packs the current state of the other registered
    // saveables too. A test that wants to see a value come back from disk has to reset the live
    // objects after this call.
    Bytes FileOf(int best) {
        score.best = best;
        return packer->Pack(parser->ToJson(*saver->CreateSave()->Result));
    }
    // Goes through the full read path: -1 means that the bytes do not parse or hold no ScoreSave
    // record. The scores packed here are positive, so -1 cannot be mistaken for one.
    int BestIn(const Bytes& bytes) {
        auto read = ReadBytes(bytes);
        if (!read.Model) return -1;
        const auto* record = read.Model->Find("ScoreSave");
        return record ? dynamic_cast<const BestScore&>(*record).best : -1;
    }

    BestScore score;
};

TEST_F(SaveWriteTest, SuccessfulWriteKeepsThePreviousFileAsBackup) {
    const Bytes oldFile = FileOf(1), newFile = FileOf(2);
    // The first write finds no earlier file to keep, hence no backup until the second.
    EXPECT_TRUE(local->WriteNow(oldFile));
    EXPECT_FALSE(files->Exists(Sibling(".bak")));
    EXPECT_TRUE(local->WriteNow(newFile));
    EXPECT_EQ(files->ReadAllBytes(File), newFile);
    EXPECT_EQ(files->ReadAllBytes(Sibling(".bak")), oldFile);
    EXPECT_FALSE(files->Exists(Sibling(".tmp")));
    EXPECT_EQ(local->ReadNow(), newFile);
}

TEST_F(SaveWriteTest, AFailingStepLeavesThePreviousFile) {
    // Each case breaks one step of the write, given by the operation and the path it targets.
    const struct {
        const char* name;
        Op op;
        std::filesystem::path path;
    } cases[] = {
        {"temporary file", Op::Write, Sibling(".tmp")},
        {"backup", Op::Copy, Sibling(".bak")},
        {"final move", Op::Move, File},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store and worker for each case, so that no backup or failure leaks into the next.
        Engine::MemoryFileSystem memory;
        // The aliasing constructor over an empty pointer makes a shared_ptr that owns nothing, so
        // the worker does not delete the stack object. memory is declared first and therefore
        // outlives the worker.
        LocalSaveWorker worker(std::shared_ptr<Engine::IFileSystem>(std::shared_ptr<void>(), &memory),
                               std::make_shared<SaveFolder>(SaveFolder{"data"}));
        const Bytes oldFile = FileOf(1);
        ASSERT_TRUE(worker.WriteNow(oldFile));
        // Set after the first write, which has to succeed to give an old file worth protecting.
        memory.FailOn(c.op, c.path);
        LogCapture log;
        EXPECT_FALSE(worker.WriteNow(FileOf(2)));
        EXPECT_TRUE(log.Has(LogLevel::Error, "Save was not written: "));
        EXPECT_EQ(memory.ReadAllBytes(File), oldFile);
        EXPECT_FALSE(memory.Exists(Sibling(".tmp")));
        memory.ClearFailures();
        // The same worker must write again once the fault is gone: a failed save does not leave it
        // stuck.
        EXPECT_TRUE(worker.WriteNow(FileOf(3)));
        EXPECT_EQ(BestIn(memory.ReadAllBytes(File)), 3);
    }
}

TEST_F(SaveWriteTest, DyingAtAnyStepLeavesTheOldOrTheNewFile) {
    // With 0 no change reaches the store, so score 1 has to remain. Each larger value lets the
    // write get one change further.
    for (int liveOps = 0; liveOps <= 4; ++liveOps) {
        SCOPED_TRACE(liveOps);
        Engine::MemoryFileSystem memory;
        // Written past the dying wrapper, so it uses up none of liveOps.
        memory.WriteAllBytes(File, FileOf(1));
        DyingFileSystem dying(memory, liveOps);
        LocalSaveWorker worker(std::shared_ptr<Engine::IFileSystem>(std::shared_ptr<void>(), &dying),
                               std::make_shared<SaveFolder>(SaveFolder{"data"}));
        (void)worker.WriteNow(FileOf(2));
        // Dropped changes are silent, so the worker's own result says nothing here; only the
        // stored file counts.
        ASSERT_TRUE(memory.Exists(File));
        const int best = BestIn(memory.ReadAllBytes(File));
        EXPECT_TRUE(best == 1 || best == 2) << best;
    }
}

TEST_F(SaveWriteTest, WriteCreatesTheDataFolder) {
    TempFolder temp;
    // Neither these two levels nor the temporary folder above them exist yet, so the worker has to
    // create the whole chain.
    const auto folder = temp.path / "not" / "there";
    LocalSaveWorker worker(std::make_shared<Engine::FileSystem>(), std::make_shared<SaveFolder>(SaveFolder{folder}));
    ASSERT_TRUE(worker.WriteNow(FileOf(4)));
    EXPECT_EQ(BestIn(*worker.ReadNow()), 4);
}

TEST_F(SaveWriteTest, KilledWriterProcessLeavesAWholeFile) {
    TempFolder temp;
    const auto folder = temp.path;
    auto disk = std::make_shared<Engine::FileSystem>();
    LocalSaveWorker worker(disk, std::make_shared<SaveFolder>(SaveFolder{folder}));
    const Bytes a = FileOf(100), b = FileOf(200);
    // The first kill may come before the child has written anything, so a whole file has to be
    // there already.
    ASSERT_TRUE(worker.WriteNow(a));

    // A write syncs the disk a few times (milliseconds each): the kills land all over it.
    std::mt19937 rng(7);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Starts with b because the file holds a before the first round: finding b later
            // proves that the child wrote. The loop has no exit, so the child never returns into
            // the test framework and never runs TempFolder's destructor, which would remove the
            // folder under the parent.
            for (int i = 0;; ++i) worker.WriteNow(i % 2 ? a : b);
        }
        // Sleeps between 500 and 40499 microseconds. The fixed seed repeats these delays from run
        // to run, but not the exact points at which the child dies.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + rng() % 40000));
        ::kill(child, SIGKILL);
        // Waiting until the child has ended makes sure that nothing still writes while the file is
        // read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const Bytes left = disk->ReadAllBytes(worker.FilePath());
        ASSERT_TRUE(left == a || left == b) << "round " << round;
        EXPECT_NE(BestIn(left), -1);
        sawA += left == a;
        sawB += left == b;
    }
    // The child did write (and was killed at different points).
    EXPECT_GT(sawB, 0);
}

TEST_F(SaveWriteTest, CorruptFileIsCopiedAsideBeforeAnyWrite) {
    const Bytes junk{1, 2, 3};
    files->WriteAllBytes(File, junk);
    // Blocks the copy, to show that the worker then refuses to overwrite the only sample of the
    // bad file.
    files->FailOn(Op::Copy, Sibling(".corrupt"));
    LogCapture log;
    local->SetAsideCorrupt();
    EXPECT_FALSE(local->WriteNow(FileOf(1)));  // the copy could not be made yet
    EXPECT_EQ(files->ReadAllBytes(File), junk);
    files->ClearFailures();
    // This write first makes the copy that is still owed and then replaces the file, so one call
    // yields both the .corrupt file and the new save.
    EXPECT_TRUE(local->WriteNow(FileOf(2)));
    EXPECT_EQ(files->ReadAllBytes(Sibling(".corrupt")), junk);
    EXPECT_EQ(BestIn(files->ReadAllBytes(File)), 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "save.dat.corrupt"));
}

// Packs slowly the first time, so that a later save overtakes it.
class SlowFirstPacker final : public ISavePacker {
public:
    explicit SlowFirstPacker(std::shared_ptr<ISavePacker> inner) : inner_(std::move(inner)) {}
    Tree Unpack(const std::optional<Bytes>& bytes) const override { return inner_->Unpack(bytes); }
    Bytes Pack(const Tree& tree) const override {
        // exchange returns the old value: false for the first caller, who sleeps, and true for
        // later ones. The flag is atomic because packing can run on several threads, and mutable
        // because Pack is const.
        if (!first_.exchange(true)) std::this_thread::sleep_for(std::chrono::milliseconds(60));
        return inner_->Pack(tree);
    }

private:
    std::shared_ptr<ISavePacker> inner_;
    mutable std::atomic<bool> first_{false};
};

TEST_F(SaveWriteTest, WorkerPacksOffTheMainThreadAndKeepsTheNewestSave) {
    SaveWorker worker(local, std::make_shared<FakeRemoteSaveWorker>(), std::make_shared<SlowFirstPacker>(packer), parser);
    score.best = 1;
    auto older = worker.WriteAsync(saver->CreateSave());
    score.best = 2;
    auto newer = worker.WriteAsync(saver->CreateSave());
    score.best = 3;  // changes after the hand-over are not saved
    // Runs frames while waiting, so that work tied to the player loop can go on. 5000 turns of at
    // least 200 microseconds give the packing at least one second before the test gives up.
    for (int i = 0; i < 5000 && !(older.IsCompleted() && newer.IsCompleted()); ++i) {
        frames.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(older.IsCompletedSuccessfully());
    ASSERT_TRUE(newer.IsCompletedSuccessfully());
    // The older save leaves the packer about 60 ms late; if it were written then, the file would
    // read 1. Its task still ends successfully, so being overtaken is no error.
    EXPECT_EQ(BestIn(files->ReadAllBytes(File)), 2);
}

class StartupTest : public SaveWriteTest {
protected:
    // The base constructor has already registered the score, so the purse comes second in the load
    // order. A test below relies on this.
    StartupTest() { purse.Construct(registry); }

    // Runs the start-up steps the start-up command runs.
    void StartUp() { StartUp(local); }
    // Both tasks are started before a frame runs: the applier waits on the holder until the
    // processor puts a save there. Each start gets a new context, since a context begins blocked
    // and Unblock lifts that block once. The holder can be reused because it hands a save out only
    // once.
    void StartUp(const std::shared_ptr<LocalSaveWorker>& worker) {
        context = std::make_shared<SaveContext>();
        SavesProcessor processor(std::make_shared<FakeRemoteSaveWorker>(), worker, worker,
                                 std::make_shared<AutoConflictSolver>(), pipeline, holder);
        SavesApplier applier(saver, holder, worker);
        auto process = processor.StartProcessingSaves();
        auto apply = applier.WaitAndApply();
        frames.RunUntilComplete(process, 10);
        frames.RunUntilComplete(apply, 10);
        InitialSavesUnblocker(context).Unblock();
    }

    Purse purse;
    std::shared_ptr<SaveHolder> holder = std::make_shared<SaveHolder>();
    std::shared_ptr<SaveContext> context = std::make_shared<SaveContext>();
};

TEST_F(StartupTest, GoodLocalSaveIsApplied) {
    purse.state.coins = 33;
    files->WriteAllBytes(File, FileOf(9));
    // Clears the live objects, so that 33 coins and score 9 can only come from the file.
    purse.state = {};
    score.best = 0;
    StartUp();
    EXPECT_EQ(score.best, 9);
    EXPECT_EQ(purse.state.coins, 33);
    EXPECT_FALSE(context->IsBlocked());
}

TEST_F(StartupTest, NoFileGivesTheFirstRunState) {
    StartUp();
    // The 10 comes from the purse's PrepareInitialSave; a purse that was never loaded would hold
    // 0.
    EXPECT_EQ(purse.state.coins, 10);
    EXPECT_FALSE(files->Exists(Sibling(".corrupt")));
}

TEST_F(StartupTest, UnreadableFileIsKeptAsideAndTheGameStartsFresh) {
    const Bytes junk(64, 0xAB);
    files->WriteAllBytes(File, junk);
    LogCapture log;
    StartUp();
    EXPECT_EQ(purse.state.coins, 10);
    EXPECT_EQ(files->ReadAllBytes(Sibling(".corrupt")), junk);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Error while processing save by LocalSaveWorker: "));
}

TEST_F(StartupTest, UnreadableFileFallsBackOnTheBackupWhichTheNextWriteKeeps) {
    // After these two writes the file holds 9 and the backup 8, so the score loaded later tells
    // which one was used.
    ASSERT_TRUE(local->WriteNow(FileOf(8)));
    ASSERT_TRUE(local->WriteNow(FileOf(9)));
    const Bytes lastGood = files->ReadAllBytes(Sibling(".bak"));
    const Bytes junk(64, 0xAB);
    files->WriteAllBytes(File, junk);
    score.best = 0;
    LogCapture log;
    StartUp();
    EXPECT_EQ(score.best, 8) << "the backup, not a first run";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "save.dat.bak was loaded"));
    EXPECT_EQ(files->ReadAllBytes(Sibling(".corrupt")), junk);

    // Writing 10 finds junk in the main file and leaves the backup at 8. Writing 11 then finds the
    // good 10 and copies it to the backup.
    ASSERT_TRUE(local->WriteNow(FileOf(10)));
    EXPECT_EQ(files->ReadAllBytes(Sibling(".bak")), lastGood) << "the unreadable file does not replace the backup";
    ASSERT_TRUE(local->WriteNow(FileOf(11)));
    EXPECT_EQ(BestIn(files->ReadAllBytes(Sibling(".bak"))), 10) << "a good file is backed up again";
}

TEST_F(StartupTest, UnreadableFileAndBackupGiveTheFirstRunState) {
    files->WriteAllBytes(File, Bytes(64, 0xAB));
    files->WriteAllBytes(Sibling(".bak"), Bytes(48, 0xCD));
    StartUp();
    EXPECT_EQ(purse.state.coins, 10);
    EXPECT_EQ(score.best, 0);
}

TEST_F(StartupTest, SaveThatFailsToApplyIsKeptAsideAndEverySaveableStartsFresh) {
    score.best = 50;
    purse.state.coins = 70;
    // A well-formed file with score 50 and 70 coins: only the purse's refusal makes it fail.
    const Bytes good = FileOf(50);
    files->WriteAllBytes(File, good);
    purse.failLoads = 1;  // registered after the score, so the score loads first
    score.best = 0;
    purse.state = {};
    LogCapture log;
    // The score takes 50, then the purse throws and brings failLoads down to 0, so the first-run
    // load that follows goes through.
    StartUp();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Critical error occured during save applying \nCould not insert into WalletSave"));
    // The bytes can be read, yet they are still copied aside, or the next write would replace the
    // player's only record of that state.
    EXPECT_EQ(files->ReadAllBytes(Sibling(".corrupt")), good);
    // Back to the first-run state, not the half-applied one.
    EXPECT_EQ(score.best, 0);
    EXPECT_EQ(purse.state.coins, 10);
    // The next save replaces the file; the copy stays.
    saver->CreateSave();
    EXPECT_TRUE(local->WriteNow(FileOf(5)));
    EXPECT_EQ(files->ReadAllBytes(Sibling(".corrupt")), good);
}

// A game saving every frame is killed at random moments; every restart loads the state
// of the last save stored or of the one before, never a first run or an older state.
TEST_F(StartupTest, KilledGameRestartsIntoTheOldOrTheNewState) {
    TempFolder temp;
    auto disk = std::make_shared<LocalSaveWorker>(std::make_shared<Engine::FileSystem>(),
                                                  std::make_shared<SaveFolder>(SaveFolder{temp.path}));
    // best and games are kept equal in every save, so a mix of two saves would show as a
    // difference.
    score.best = score.games = 1;
    ASSERT_TRUE(disk->WriteNow(FileOf(1)));
    std::mt19937 rng(11);
    int previous = 1;
    for (int round = 1; round <= 30; ++round) {
        // No pool threads may run across a fork.
        Engine::Detail::TaskScheduler::Shutdown();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The game: the state changes every frame and every frame asks for a save.
            Engine::Log::SetConsoleEnabled(false);
            SaveWorker worker(disk, std::make_shared<FakeRemoteSaveWorker>(), packer, parser);
            for (int i = 1;; ++i) {
                // The value carries the round: in round 2 the child stores 2000001, 2000002 and so
                // on. After the restart the score must lie between 2000000 and 3000000, so a save
                // from round 1 would be noticed.
                score.best = score.games = round * 1'000'000 + i;
                worker.Write(saver->CreateSave());
                frames.RunFrame();
            }
        }
        // Once this run has stored a save, the kill lands anywhere in the writes that follow.
        const Bytes before = *disk->ReadNow();
        // Gives up after at least 10 seconds without a new save; the range check below then fails
        // the test.
        for (int wait = 0; wait < 10000 && *disk->ReadNow() == before; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        // The child changed its own copy of the memory. Zeroing the parent's score makes a
        // start-up that loads nothing fail the range check.
        score.best = score.games = 0;
        StartUp(disk);
        SCOPED_TRACE(round);
        ASSERT_EQ(score.games, score.best) << "one whole save";
        ASSERT_GT(score.best, round * 1'000'000) << "not the state this run stored";
        ASSERT_LT(score.best, (round + 1) * 1'000'000);
        ASSERT_GT(score.best, previous);
        previous = score.best;
    }
}

TEST_F(StartupTest, HolderHandsOneSaveAndSnapshotsNeedOne) {
    holder->SetSave(std::make_shared<InitialSaveData>());
    holder->SetSave(nullptr);  // ignored
    auto first = holder->RetrieveAsync();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result()->IsInitial());
    // The first retrieval took the save, so this one has to wait.
    auto second = holder->RetrieveAsync();
    EXPECT_FALSE(second.IsCompleted());
    // There is nothing to restore before the first MakeSnapshot. The failed call leaves the second
    // retrieval waiting, and the later restore completes it.
    EXPECT_THROW(holder->RestoreSnapshot(), std::logic_error);
    holder->MakeSnapshot(std::make_shared<LocalSaveData>(nullptr, false));
    holder->RestoreSnapshot();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Result()->IsLocalSave());
}

}  // namespace
