/*
 * Checks the text format for scripted input and its replay. The first tests parse strings and load
 * files, and expect each refusal to name the line or the reason. The fixture tests then feed a
 * script to an input system under a clock moved by hand: Frame advances the time and runs the
 * Input phase, in which the source delivers the events that have come due.
 */
#include "platform/input/InputScript.h"

#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/screen/Screen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::InputScript;
using Engine::InputScriptError;
using Engine::ScriptEventType;

TEST(InputScript, ParsesEventsCommentsAndBlankLines) {
    const auto script = InputScript::Parse(
        "# a tap\n"
        "0.5 down 100 200\n"
        "\n"
        "  0.55   move 101.5 200   # nudge\n"
        "0.6 up 101 200\r\n"
        "1 key Escape\n"
        "1 keydown F1\n"
        "2 keyup F1");
    const auto& e = script.events();
    // Eight lines give six events, since the comment line and the blank one yield none. The
    // trailing carriage return and the extra spaces are accepted.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].type, ScriptEventType::Down);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].position, (Engine::Vector2{100, 200}));
    // Lines are counted from 1 and include comments and blanks, so the number matches what an
    // editor shows.
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].position, (Engine::Vector2{101.5f, 200}));
    EXPECT_EQ(e[2].type, ScriptEventType::Up);
    EXPECT_EQ(e[3].type, ScriptEventType::Key);
    EXPECT_EQ(e[3].key, "Escape");
    EXPECT_EQ(e[4].type, ScriptEventType::KeyDown);
    EXPECT_EQ(e[5].type, ScriptEventType::KeyUp);
}

TEST(InputScript, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"0 down 1 2\nabc down 1 2", 2, "bad time 'abc'"},
        {"0 tap 1 2", 1, "unknown event 'tap'"},
        {"# c\n\n0 down 1", 3, "expected '<seconds> down <x> <y>'"},
        {"0 move 1 y", 1, "bad y 'y'"},
        {"0 key", 1, "expected '<seconds> key <name>'"},
        {"1 down 1 1\n0.5 up 1 1", 2, "time goes backwards"},
        {"-1 down 1 1", 1, "negative time"},
        {"0.5", 1, "missing event"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            const std::string what = e.what();
            // rfind with position 0 matches only at the start, so this checks that the message
            // begins with the line number.
            EXPECT_EQ(what.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(InputScript, EchoedTextIsEscaped) {
    try {
        // The event name holds raw control bytes. The message has to spell them out as text, so
        // that printing it cannot send commands to a terminal.
        InputScript::Parse("0 t\x1b[2Jp\x07 1 2");
        FAIL() << "no error";
    } catch (const InputScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown event 't\\x1b[2Jp\\x07'"), std::string::npos) << e.what();
    }
}

// Files the game must refuse at once, each with an error naming the file.
TEST(InputScript, LoadRefusesWhatIsNotASmallRegularFile) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("granulo-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto fifo = folder / "fifo";
    // Opening a pipe for reading normally blocks until a writer appears, so loading it has to fail
    // without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto large = folder / "large.txt";
    {
        // The inner block closes the stream, so the whole file is on disk before it is loaded.
        std::ofstream out(large);
        const std::string line = "0 move 1 1\n";
        // Writes until the size passes the limit. With 11-byte lines and a limit of 1048576, that
        // is 95326 lines or 1048586 bytes, 10 too many.
        for (std::size_t n = 0; n <= InputScript::MaxFileBytes; n += line.size()) out << line;
    }
    // A control byte in the file name checks that the path is escaped in the message too. The
    // content fails on its second line, so the error must carry both the name and the line.
    const auto bad = folder / "bad\x01name.txt";
    std::ofstream(bad) << "0 down 1 2\n1 up 1\n";
    // The two device paths fail differently: /dev/zero is no regular file and would never end,
    // while /proc/self/mem passes as one on Linux and fails only when it is read.
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {"no/such/script.txt", "cannot open the script: No such file or directory"},
        {folder.string(), "the script is not a regular file"},
        {fifo.string(), "the script is not a regular file"},
        {"/dev/zero", "the script is not a regular file"},
        {"/proc/self/mem", "cannot read the script: "},
        {large.string(), "the script is larger than 1048576 bytes"},
        {bad.string(), "bad\\x01name.txt: line 2: expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            InputScript::Load(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(folder);
}

class ScriptedInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time and Screen are global state, so they are reset both before and after each test.
        Engine::Time::Reset();
        Engine::Screen::Reset();
        Engine::Screen::SetSize(1000, 2000);
        input.gameplay().Enable();
    }
    void TearDown() override {
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    void Frame(double seconds) {
        // Moves both the frame clock and real time by the same amount before the Input phase runs,
        // so the source sees the new time.
        Engine::Time::BeginFrame(seconds, Engine::Time::realtimeSinceStartup() + seconds);
        loop.Run(Engine::LoopPhase::Input);
    }

    // The loop and the input system belong to the fixture and so outlive the source, which is a
    // local of the test.
    Engine::PlayerLoop loop;
    Engine::InputSystem input;
};

TEST_F(ScriptedInputSourceTest, FeedsEventsWhenTheClockReachesThem) {
    std::vector<std::pair<double, Engine::Vector2>> taps;
    auto t = input.tap().OnPerformed([&](const Engine::InputActionContext& c) {
        taps.emplace_back(Engine::Time::unscaledTime(), c.value);
    });
    int escapes = 0;
    auto k = input.OnKeyDown([&](std::string_view key) { escapes += key == "Escape"; });

    Engine::ScriptedInputSource source(input,
                                       InputScript::Parse("0.10 down 100 1500\n"
                                                          "0.25 up 100 1500\n"
                                                          "0.30 key Escape\n"),
                                       &loop);
    Frame(0.05);
    EXPECT_FALSE(input.IsPointerDown());
    // The clock lands on the event's time, which already counts as reached.
    Frame(0.05);  // t = 0.10
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(taps.empty());
    Frame(0.1);  // t = 0.20
    EXPECT_TRUE(taps.empty());
    Frame(0.1);  // t = 0.30: the release and the key
    ASSERT_EQ(taps.size(), 1u);
    // The release is scripted for 0.25, but the frame that delivers it runs at 0.30, and that is
    // the time the callback reads.
    EXPECT_NEAR(taps[0].first, 0.3, 1e-6);
    // Script positions count y from the top and the input system from the bottom: 2000 - 1500 =
    // 500.
    EXPECT_EQ(taps[0].second, (Engine::Vector2{100, 500}));
    EXPECT_EQ(escapes, 1);
    // A key event is a press and a release in one, so nothing stays held.
    EXPECT_FALSE(input.IsKeyPressed("Escape"));
    EXPECT_TRUE(source.finished());
}

TEST_F(ScriptedInputSourceTest, UsesScriptTimesForGestures) {
    // Both events fall into one long frame: the press lasts 0.05 s of script time.
    int taps = 0;
    auto t = input.tap().OnPerformed([&](const Engine::InputActionContext&) { ++taps; });
    // With no loop to hook into, the source moves only when the test calls Pump.
    Engine::ScriptedInputSource source(input, InputScript::Parse("0.1 down 5 5\n0.15 up 5 5\n"), nullptr);
    // Pump takes the clock time and returns how many events it delivered: none at 0.05, both at
    // 1.0.
    EXPECT_EQ(source.Pump(0.05), 0u);
    EXPECT_EQ(source.Pump(1.0), 2u);
    EXPECT_EQ(taps, 1);
}

}  // namespace
