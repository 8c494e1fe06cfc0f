/*
 * Runs the game for a fixed number of frames, often with a script of timed key and element
 * presses, then judges the exit code, the output and the state it leaves. Runs made through one
 * GranuloRun share a data folder, so a later run meets the save of an earlier one. The tests cover
 * reaching home, being offline, saving, damaged files, script errors and broken settings. An exit
 * code of 0 is a normal end, 1 a failed start and 2 a script step that could not be done.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/root/support/GranuloRun.h"

namespace Granulo::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

TEST(StartupFlow, ReachesHomeWithinFiveSeconds) {
    GranuloRun game("ReachesHome");
    const RunResult run = game.Run({.frames = 600, .screenshot = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The history may hold more scenes than these, while the list of current scenes below must
    // match exactly. Entry is in the first and not in the second: it is gone by the end.
    EXPECT_THAT(run.state["sceneHistory"], IsSupersetOf({"Entry", "Loader", "Game", "Alpha"}));
    EXPECT_THAT(run.state["scenes"], ElementsAre("Loader", "Game", "Alpha"));
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("HomeWindow"));
    for (const char* element : {"Play", "Endless", "Shapes", "Settings", "LivesStore", "CoinsStore"})
        EXPECT_TRUE(CanPress(run.state, "HomeWindow", element)) << element;
    // The shop opens from the third level on.
    EXPECT_FALSE(CanPress(run.state, "HomeWindow", "Shop"));
    EXPECT_EQ(run.state["game"]["mode"], "Alpha");
    // Level 1 and five lives are what a game without a save starts with.
    EXPECT_EQ(run.state["game"]["level"], 1);
    EXPECT_EQ(run.state["wallet"]["Life"], 5);
    EXPECT_TRUE(std::filesystem::exists(run.screenshot));
}

TEST(StartupFlow, OfflineHoldsAtTheConnectionPopupUntilOnline) {
    GranuloRun game("Offline");
    const RunResult held = game.Run({.frames = 900, .network = "offline"});
    ASSERT_EQ(held.exitCode, 0) << held.output;
    EXPECT_THAT(WindowTypes(held.state), ElementsAre("CheckConnectionPopup"));
    // Without a network the game gets no further than Loader, even after 900 frames.
    EXPECT_THAT(held.state["scenes"], ElementsAre("Loader"));
    EXPECT_EQ(held.state["standIns"]["network"], "offline");

    // The network comes back three seconds in (F9 in play).
    const RunResult back = game.Run({.frames = 900, .script = "3.0 key F9\n", .network = "offline"});
    ASSERT_EQ(back.exitCode, 0) << back.output;
    // The script presses nothing but F9, so the popup has to give way to home without a tap on its
    // retry button.
    EXPECT_THAT(WindowTypes(back.state), ElementsAre("HomeWindow"));
    EXPECT_EQ(back.state["standIns"]["network"], "online");
}

TEST(StartupFlow, TheSoundSwitchPersistsAcrossRuns) {
    GranuloRun game("SoundPersists");
    const RunResult first = game.Run({.frames = 900, .script = "3.0 press Settings\n4.0 press SoundSwitch\n5.0 press Close\n"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.state["settings"]["sound"], false);
    // Nothing to load in a new folder; the second run must report the opposite.
    EXPECT_EQ(first.state["save"]["loadedAtStart"], false);
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "save.dat"));

    const RunResult second = game.Run({.frames = 600});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.state["save"]["loadedAtStart"], true);
    EXPECT_EQ(second.state["settings"]["sound"], false);
    // Music was left alone, so this shows that the save changed one setting and not both.
    EXPECT_EQ(second.state["settings"]["music"], true);
    EXPECT_THAT(WindowTypes(second.state), ElementsAre("HomeWindow"));
}

TEST(StartupFlow, AChangeMadeJustBeforeQuittingIsSaved) {
    GranuloRun game("SaveAtQuit");
    // The settings window closes (and asks for a save) two frames before the run ends.
    ASSERT_EQ(game.Run({.frames = 600, .script = "3.0 press Settings\n4.0 press SoundSwitch\n4.97 press Close\n"}).exitCode, 0);
    // The first run's own state would show the switch off even if nothing was written; a second
    // run proves it reached the disk.
    const RunResult next = game.Run({.frames = 600});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.state["settings"]["sound"], false);
}

TEST(StartupFlow, QuittingWhileALevelWaitsOnItsFirstWindowOpensNoOther) {
    GranuloRun game("QuitAtGoalWindow");
    // One Play press opens the goal explanation and no second one follows, so the run ends while
    // the level start is still waiting on that window.
    const RunResult run = game.Run({.frames = 500, .script = "3.0 press Play\n"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(WindowTypes(run.state), Contains("GoalExplanationWindow"));
    // The window goes with the game: the level start must not take that for Play.
    EXPECT_THAT(run.output, Not(HasSubstr("Can not find UiRoot")));
    EXPECT_THAT(run.output, Not(HasSubstr("critical")));
}

TEST(StartupFlow, ADamagedSaveIsSetAsideAndTheGameStartsFresh) {
    GranuloRun game("DamagedSave");
    ASSERT_EQ(game.Run({.frames = 900, .script = "3.0 press Settings\n4.0 press SoundSwitch\n5.0 press Close\n"}).exitCode, 0);
    // The backup goes too, leaving no good copy to load in place of the damaged one.
    std::filesystem::remove(game.DataFolder() / "save.dat.bak");
    std::ofstream(game.DataFolder() / "save.dat", std::ios::binary | std::ios::trunc) << "not a save at all";

    const RunResult run = game.Run({.frames = 600});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("HomeWindow"));
    EXPECT_EQ(run.state["save"]["loadedAtStart"], false);
    // The save had sound off before it was damaged, so sound being on means the defaults are in
    // use.
    EXPECT_EQ(run.state["settings"]["sound"], true);
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "save.dat.corrupt"));
    std::ifstream log(game.DataFolder() / "granulo.log");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("save.dat.corrupt"));
}

TEST(StartupFlow, DamagedPreferencesAreSetAside) {
    GranuloRun game("DamagedPrefs");
    // Written before the first run, and cut off after the key, so it can't be parsed as JSON.
    std::ofstream(game.DataFolder() / "prefs.json", std::ios::binary) << "{\"local:shop_tab\": ";
    const RunResult run = game.Run({.frames = 600});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("HomeWindow"));
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "prefs.json.corrupt"));
}

TEST(StartupFlow, ScriptsPressOnlyWhatIsShown) {
    GranuloRun game("BadPress");
    const RunResult run = game.Run({.frames = 600, .script = "# home\n3.0 press Settings\n3.5 press Nowhere\n"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("line 3: no element named 'Nowhere' can be pressed now"));
    // Hidden: the settings window's home section is off on the home screen.
    const RunResult hidden = game.Run({.frames = 600, .script = "3.0 press Settings\n3.5 press Home\n"});
    EXPECT_EQ(hidden.exitCode, 2) << hidden.output;
}

TEST(StartupFlow, ABrokenSettingsFileStopsTheGameWithItsName) {
    GranuloRun game("BrokenSettings");
    const auto assets = game.Folder() / "assets";
    // A full copy, so that breaking one settings file leaves the source tree's assets untouched
    // for other tests.
    std::filesystem::copy(GRANULO_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Settings/Granulo/FieldSettings.json", std::ios::trunc)
        << R"({"fieldParameters": {"widthX": "wide"}})";
    const RunResult run = game.Run({.frames = 600, .extraArguments = {"--assets", assets.string()}});
    // The game stops before any script matters, hence 1 and not the 2 of a failed press.
    EXPECT_EQ(run.exitCode, 1);
    // The message gives the member's dotted path from the top of the file, so a nested value can
    // be found.
    EXPECT_THAT(run.output, HasSubstr("FieldSettings.json: member \"fieldParameters.widthX\": expected an integer"));
}

}  // namespace
}  // namespace Granulo::Testing
