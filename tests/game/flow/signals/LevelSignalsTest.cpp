/*
 * Checks that level signals are kept apart by mode while the scene signal belongs to the project.
 * The fixture builds a project container with one child per mode, each with its own signal bus and
 * a noting command bound to each mode signal. A fired signal starts the command from that mode's
 * container, which writes to a journal shared by all of them. The tests then read either the
 * declarations on the buses or the lines in that journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/executable/Executable.h"
#include "game/flow/signals/LevelSignals.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalInstaller.h"

namespace Veltro::Granulo {
namespace {

using Engine::Di::Container;

struct Journal {
    std::vector<std::string> lines;
};

// Notes "<mode>:<signal>" for every run.
template <class S>
class NoteCommand : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<Journal, std::string>;
    // The journal comes from the project binding and the name from the mode's own container, so
    // one class writes a different prefix in each mode.
    NoteCommand(std::shared_ptr<Journal> journal, std::shared_ptr<std::string> mode)
        : journal_(std::move(journal)), mode_(std::move(mode)) {}
    Engine::Task<void> Execute() override {
        journal_->lines.push_back(*mode_ + ":" + Engine::Di::TypeName<S>());
        return Engine::CompletedTask();
    }

private:
    std::shared_ptr<Journal> journal_;
    std::shared_ptr<std::string> mode_;
};

template <class S>
void BindNote(Container& c) {
    // The command is bound as a single, yet two fires must still give two lines: the count comes
    // from Execute running again, not from a new object.
    c.BindSingle<NoteCommand<S>>();
    Engine::BindToSignal<S, NoteCommand<S>>(c);
}

class LevelSignalsTest : public ::testing::Test {
protected:
    // Each bus is installed and its signals declared before commands are bound to them. The
    // project comes first because the modes are its children and look up the journal and the scene
    // signal through it.
    LevelSignalsTest() {
        project.Install<Engine::SignalBusInstaller>();
        project.Bind<Journal>().FromInstance(journal);
        DeclareProjectLevelSignals(project);
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            Container& mode = project.CreateChild(name);
            mode.Install<Engine::SignalBusInstaller>();
            mode.Bind<std::string>().FromInstance(std::make_shared<std::string>(name));
            DeclareModeLevelSignals(mode);
            BindNote<SwitchingToHome>(mode);
            BindNote<SkippingHome>(mode);
            BindNote<LevelStarted>(mode);
            BindNote<LevelCompleting>(mode);
            BindNote<LevelCompleted>(mode);
            BindNote<LevelFailing>(mode);
            BindNote<LevelFailed>(mode);
            BindNote<LevelRestarting>(mode);
            modes.push_back(&mode);
        }
    }

    // A probe that returns false has also declared the signal on that bus, so it changes what
    // later checks on the same bus see.
    template <class S>
    static bool DeclaredHere(Container& c) {
        // Declaring again fails only on the bus that already has it.
        try {
            c.Resolve<Engine::SignalBus>()->DeclareSignal<S>();
            return false;
        } catch (const Engine::SignalError&) {
            return true;
        }
    }

    Container project{"Project"};
    std::vector<Container*> modes;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(LevelSignalsTest, EachModeBusHasItsOwnEightSignalsAndTheProjectBusHasGameSceneLoaded) {
    for (Container* mode : modes) {
        EXPECT_TRUE(DeclaredHere<SwitchingToHome>(*mode)) << mode->Name();
        EXPECT_TRUE(DeclaredHere<SkippingHome>(*mode));
        EXPECT_TRUE(DeclaredHere<LevelStarted>(*mode));
        EXPECT_TRUE(DeclaredHere<LevelCompleting>(*mode));
        EXPECT_TRUE(DeclaredHere<LevelCompleted>(*mode));
        EXPECT_TRUE(DeclaredHere<LevelFailing>(*mode));
        EXPECT_TRUE(DeclaredHere<LevelFailed>(*mode));
        EXPECT_TRUE(DeclaredHere<LevelRestarting>(*mode));
        // Asked before the probe below, which declares the signal on the mode bus itself and would
        // make this true without the parent.
        EXPECT_TRUE(mode->Resolve<Engine::SignalBus>()->IsDeclared<GameSceneLoaded>()) << "seen through the parent";
        EXPECT_FALSE(DeclaredHere<GameSceneLoaded>(*mode)) << "but not declared on the mode bus";
    }
    EXPECT_TRUE(DeclaredHere<GameSceneLoaded>(project));
    // Uses IsDeclared, as the question is whether a mode's signal can be seen from the project,
    // and asking leaves the bus unchanged.
    EXPECT_FALSE(project.Resolve<Engine::SignalBus>()->IsDeclared<LevelStarted>());
}

TEST_F(LevelSignalsTest, FiringOnOneModeBusRunsOnlyThatModesCommand) {
    auto beta = modes[1]->Resolve<Engine::SignalBus>();
    beta->Fire<LevelFailing>();
    beta->Fire<LevelStarted>();
    beta->Fire<LevelStarted>();
    // Three fires give exactly three lines; a command run in Alpha or Gamma as well would raise
    // the count.
    ASSERT_EQ(journal->lines.size(), 3u);
    EXPECT_NE(journal->lines[0].find("Beta:"), std::string::npos);
    EXPECT_NE(journal->lines[0].find("LevelFailing"), std::string::npos);
    EXPECT_NE(journal->lines[1].find("LevelStarted"), std::string::npos);
    EXPECT_EQ(journal->lines[1], journal->lines[2]) << "every fire starts the command anew";
}

}  // namespace
}  // namespace Veltro::Granulo
