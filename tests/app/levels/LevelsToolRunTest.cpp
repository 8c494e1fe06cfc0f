/*
 * Checks the level list file and the command line tool that edits it, the tool as a real child
 * process. Each tool test works on its own copy of the list kept in the source tree, passes the
 * copy with --file, and then compares exit code, printed text and file bytes. The two
 * LevelListFile tests need no process: they parse text, change the settings and write the text
 * again.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "app/levels/LevelListFile.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo::Authoring {
namespace {

// The source folder is set when the tests are built. This list is only read here; the tool is
// pointed at a copy, so that a test run never changes the authored levels.
const std::filesystem::path CommittedList =
    std::filesystem::path(GRANULO_SOURCE_DIR) / "assets/Settings/Alpha/AlphaLevelBasedSettings.json";

// Binary mode keeps line ends as they are, so comparing two results compares the files byte for
// byte.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An exit code of -1 stands for a run that gave none: the pipe could not be opened or the process
// was ended by a signal.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs the real tool with its output and errors together.
ToolRun RunTool(const std::string& arguments) {
    // The pipe carries standard output only, so errors are joined to it here. The command goes
    // through a shell, so paths in the arguments must come quoted, as File() does.
    const std::string command = std::string(GRANULO_LEVELS_EXECUTABLE) + " " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // Read to the end before closing: fread returns 0 only when the tool has closed its output,
    // and a long output could otherwise block it.
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    // pclose waits for the process and returns a wait status, not the exit code, which has to be
    // taken out of it.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class LevelsToolRun : public ::testing::Test {
protected:
    LevelsToolRun() {
        // Apart per process: other runs of the suite may share the temporary folder.
        folder = std::filesystem::temp_directory_path() / ("granulo_levels_" + std::to_string(getpid())) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A folder left by an earlier process with the same id would make copy_file throw, since
        // it refuses an existing target.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        list = folder / "AlphaLevelBasedSettings.json";
        std::filesystem::copy_file(CommittedList, list);
    }
    ~LevelsToolRun() override {
        // The error code overload does not throw for file system errors, which matters in a
        // destructor. The parent is the folder of this process, so nothing of it stays behind.
        std::error_code ignored;
        std::filesystem::remove_all(folder.parent_path(), ignored);
    }
    std::string File() const { return "--file '" + list.string() + "'"; }

    std::filesystem::path folder;
    std::filesystem::path list;
};

TEST(LevelListFile, AnUnchangedListIsWrittenAsItWasAndAnEditShowsOnlyItsValues) {
    const std::string text = ReadText(CommittedList);
    AlphaLevelListFile file = AlphaLevelListFile::FromText(text, "list");
    EXPECT_EQ(file.Text(), text);

    // The second check needs a value other than the committed one, which is 30. One differing line
    // means that the edit did not reformat or reorder the rest.
    file.settings.levelConfigs[0].levelData.modeData.movesAmount = 31;
    const std::string edited = file.Text();
    std::istringstream before(text), after(edited);
    std::string a, b;
    int differing = 0;
    while (std::getline(before, a) && std::getline(after, b)) differing += a != b;
    EXPECT_EQ(differing, 1);
    EXPECT_NE(edited.find("\"movesAmount\": 31"), std::string::npos);
}

TEST(LevelListFile, KeepsMembersItDoesNotKnowUnlessTheGoalChangedKind) {
    AlphaLevelListFile file = AlphaLevelListFile::FromText(
        R"({"note": "keep", "levelConfigs": [{"levelId": "1", "levelData": {"modeData": {"goalData":
            {"type": "Lines", "linesAmount": 2, "hint": "h"}}}}]})",
        "list");
    // Neither "note" nor "hint" has a place in the settings, so finding them shows that the text
    // is written over the parsed original, not from the settings alone.
    EXPECT_NE(file.Text().find("\"note\": \"keep\""), std::string::npos);
    EXPECT_NE(file.Text().find("\"hint\": \"h\""), std::string::npos);
    // A goal of another kind does not take over the old goal's members: known ones such as
    // linesAmount go along with the unknown "hint".
    file.settings.levelConfigs[0].levelData.modeData.goalData = GoalDataValue::Make<ScoreGoalData>();
    EXPECT_EQ(file.Text().find("\"hint\""), std::string::npos);
    EXPECT_EQ(file.Text().find("linesAmount"), std::string::npos);
}

TEST_F(LevelsToolRun, TheAuthoredListAlreadyFollowsTheListRules) {
    // The commands run as one chain on one list. The committed list must already be what they
    // produce, so someone who edits it by hand has to run them before this test passes again.
    const ToolRun run = RunTool(File() + " fix-colors sort-by-id set-ids-by-order main-order");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");  // no colour to fix
    EXPECT_EQ(ReadText(list), ReadText(CommittedList));
}

TEST_F(LevelsToolRun, RescalesTheListInPlaceAndPrintsWithoutWriting) {
    ToolRun run = RunTool(File() + " change-moves change-goals");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    AlphaLevelListFile file = AlphaLevelListFile::Load(list);
    const AlphaLevelListFile committed = AlphaLevelListFile::Load(CommittedList);
    const auto& first = file.settings.levelConfigs.at(0).levelData.modeData;
    // 30 moves become 27. The size check below makes sure rescaling neither adds nor drops levels.
    EXPECT_EQ(first.movesAmount, Engine::Mathf::RoundToInt(0.9f * 30.0f));  // movesFactor of the list
    EXPECT_EQ(dynamic_cast<LinesGoalData*>(first.goalData.Get())->linesAmount, 2);  // 2.2 -> 2
    EXPECT_EQ(file.settings.levelConfigs.size(), committed.settings.levelConfigs.size());

    // Taken after the rescaling, so the last comparison shows that the two printing commands leave
    // the file alone.
    const std::string written = ReadText(list);
    run = RunTool(File() + " get-level 1 print-random-order 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\"levelId\": \"1\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("levelId: "), std::string::npos) << run.output;
    EXPECT_EQ(ReadText(list), written);
}

TEST_F(LevelsToolRun, FillWritesTheGeneratedLevelsAndASeedRepeatsThem) {
    ASSERT_EQ(RunTool(File() + " --seed 9 fill main-order").exitCode, 0);
    const std::string first = ReadText(list);
    // The main order holds every generated level that the tutorial order does not name, so the two
    // sizes add up to the level count only if each tutorial id is among the generated ones.
    AlphaLevelListFile file = AlphaLevelListFile::Load(list);
    EXPECT_EQ(static_cast<int>(file.settings.levelConfigs.size()), file.settings.levelAmount);
    EXPECT_EQ(file.settings.levelsOrder.mainLevelsOrder.size(),
              file.settings.levelConfigs.size() - file.settings.levelsOrder.tutorialLevelsOrder.size());
    // The second run starts from the list the first one wrote, so equal text also shows that the
    // levels already there do not affect the new ones.
    ASSERT_EQ(RunTool(File() + " --seed 9 fill main-order").exitCode, 0);
    EXPECT_EQ(ReadText(list), first);
}

// Exit code 2 stands for arguments the tool does not accept, 1 for a file it can not read. The
// message must open with the tool's name and contain the given text.
TEST_F(LevelsToolRun, RefusesBadArgumentsAndKeepsTheListOnFailure) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    const std::string original = ReadText(list);
    const std::string missing = "'" + (folder / "none.json").string() + "'";
    // In the case with add-level, change-moves could already have been applied when the missing
    // file stops the chain; its result must not reach the list.
    for (const Case& c : {Case{File() + " shuffle", 2, "unknown option or command \"shuffle\""},
                          Case{File(), 2, "no command given"},
                          Case{File() + " get-level 0", 2, "get-level must be a whole number"},
                          Case{File() + " --seed", 2, "--seed needs a value"},
                          Case{File() + " change-moves add-level " + missing, 1, "none.json: can not be read"},
                          Case{"--file " + missing + " fill", 1, "none.json: can not be read"}}) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.output.rfind("granulo-levels: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // Checked once at the end: all cases share the copy, and none of them may alter it.
    EXPECT_EQ(ReadText(list), original);
}

}  // namespace
}  // namespace Veltro::Granulo::Authoring
