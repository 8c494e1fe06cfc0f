/*
 * Runs one save round trip through a container set up by SavesInstaller: start-up, a scheduled
 * write, then a load of the written file.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/saves/SaveStartup.h"
#include "framework/saves/SavesInstaller.h"
#include "tests/framework/saves/SavesTestSupport.h"

namespace {

using namespace SavesTesting;

TEST_F(SavesFixture, InstallerWiresTheSaveSystem) {
    Engine::Di::Container c("Project");
    c.Bind<Engine::IFileSystem>().FromInstance(files);
    c.Bind<Engine::IClock>().FromInstance(std::shared_ptr<Engine::IClock>(clock));
    c.Bind<SaveFolder>().FromInstance(std::make_shared<SaveFolder>(SaveFolder{"data"}));
    SavesInstaller installer;
    EXPECT_EQ(installer.Name(), "Orvane.Saves");
    c.Install(installer);
    c.ResolveRoots();
    c.Initialize();

    auto score = std::make_shared<BestScore>();
    c.Inject(*score);
    score->best = 8;
    auto processed = c.Resolve<SavesProcessor>()->StartProcessingSaves();
    auto applied = c.Resolve<SavesApplier>()->WaitAndApply();
    ASSERT_TRUE(processed.IsCompleted() && applied.IsCompleted());
    // Has to come before the tick, because the scheduler drops a request while a blocker is
    // present.
    c.Resolve<InitialSavesUnblocker>()->Unblock();

    c.Resolve<ISaveScheduler>()->ScheduleSave();
    c.LateTick();
    for (int i = 0; i < 5000 && !files->Exists("data/save.dat"); ++i) {
        frames.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(files->Exists("data/save.dat"));
    score->best = 0;
    // Reads with the container's own pipeline, as the fixture's TestKey is not bound there. best
    // was set to 0, so the final 8 can only come from the file.
    auto read = c.Resolve<SavePipeline>()->Parse(files->ReadAllBytes("data/save.dat"), "test");
    ASSERT_TRUE(read.Model);
    c.Resolve<ISaver>()->LoadFromSave(LocalSaveData(read));
    EXPECT_EQ(score->best, 8);
}

}  // namespace
