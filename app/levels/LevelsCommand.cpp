/*
 * Turns command-line words into edits of the level list. RunLevelsTool first parses the arguments
 * into a path, a seed and a queue of steps, so unknown words and missing values are reported
 * before a file is opened. It then loads the list once, passes the same settings and random
 * generator through Apply step by step, and saves at the end if a step reported a change. An
 * exception on the way skips the save, so edits made before a failing step are not written.
 */
#include "app/levels/LevelsCommand.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/levels/AlphaLevelTools.h"
#include "app/levels/LevelListFile.h"
#include "app/levels/LevelListTools.h"
#include "platform/settings/Settings.h"
#include "tools/random/FastRandom.h"

namespace Veltro::Granulo::Authoring {

namespace {

constexpr const char* ListPath = "Settings/Alpha/AlphaLevelBasedSettings.json";

constexpr const char* Usage = R"(granulo-levels: edit the goal mode's level list

usage: granulo-levels [options] command [argument] [command [argument] ...]

options:
  --file FILE     the level list (default: <assets>/Settings/Alpha/AlphaLevelBasedSettings.json)
  --assets DIR    the assets folder (also GRANULO_ASSETS; default: the source tree's assets)
  --seed S        seed of the random draws of fill and fix-colors (1 to 2147483647, default 1)
  --help          this text

commands (applied in order; the list is written once at the end when one changed it):
  fill                  write levelAmount levels from the difficulty curve
  change-goals          multiply every goal by goalsCoef (score targets stay multiples of scoreModulus)
  change-moves          multiply every level's moves by movesFactor
  fix-colors            give a goal colour its region does not have one that it has
  sort-by-id            order the levels by their numeric ids (other ids last)
  set-ids-by-order      give level i the id "i"
  main-order            make the main order every level id in list order but the tutorial ones
  add-level FILE.json   add a level entry, replacing the entries of the same id
  get-level N           print the level entry played at level number N
  print-random-order N  print the ids of the first N levels played after the main order
)";

// A type of its own, so that the handlers in RunLevelsTool can tell bad usage (exit 2) from other
// failures (exit 1).
struct BadArguments : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// from_chars stops at the first character it can not use, so the end test is what refuses "12x".
// "2147483648" fails on the error code and "-3" on the range test; a leading space or plus sign is
// refused too.
int PositiveNumber(const std::string& text, const std::string& what) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1)
        throw BadArguments(what + " must be a whole number from 1 to 2147483647, not \"" + text + "\"");
    return value;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": can not be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Step {
    std::string command;
    std::string argument;
};

// Tells the parser whether the next word belongs to the command. A name listed here also counts as
// a command through IsCommand.
bool TakesArgument(const std::string& command) {
    return command == "add-level" || command == "get-level" || command == "print-random-order";
}

// A name accepted here needs its branch in Apply: without one it would run through to the final
// return true and cause a save.
bool IsCommand(const std::string& command) {
    return TakesArgument(command) || command == "fill" || command == "change-goals" || command == "change-moves" ||
           command == "fix-colors" || command == "sort-by-id" || command == "set-ids-by-order" || command == "main-order";
}

// Applies one step; true when it changed the list.
bool Apply(const Step& step, AlphaLevelListFile& file, Tools::FastRandom& random, std::ostream& out) {
    AlphaLevelBasedSettings& s = file.settings;
    const std::string& c = step.command;
    if (c == "fill") {
        AlphaLevelGenerator(s, random).Fill();
    } else if (c == "change-goals") {
        ChangeGoals(s);
    } else if (c == "change-moves") {
        ChangeMoves(s);
    } else if (c == "fix-colors") {
        for (const std::string& id : FixLevelColors(s, random)) out << "Fixed level: " << id << "\n";
    } else if (c == "sort-by-id") {
        SortById(s);
    } else if (c == "set-ids-by-order") {
        SetIdsByOrder(s);
    } else if (c == "main-order") {
        MakeMainOrderBasedOnTutorOrder(s);
    } else if (c == "add-level") {
        LevelBased::LevelConfig<AlphaLevelData> level;
        Engine::ReadSettingsText(ReadText(step.argument), step.argument, level);
        if (level.levelId.empty()) throw Engine::SettingsError(step.argument + ": the level has no levelId");
        AddNewLevel(s, std::move(level));
    } else if (c == "get-level") {
        // The number is checked only when the step runs. "fill get-level 0" therefore loads and
        // fills the list, then throws BadArguments: exit code 2 and nothing saved.
        LevelBased::LevelConfig<AlphaLevelData> level = GetLevelBy(s, PositiveNumber(step.argument, "get-level"));
        out << LevelText(level);
        return false;
    } else if (c == "print-random-order") {
        for (const std::string& id : RandomOrderFor(s, PositiveNumber(step.argument, "print-random-order")))
            out << "levelId: " << id << "\n";
        return false;
    }
    // Editing commands count as a change even when they found nothing to alter, so fix-colors with
    // no ids to print still leads to a save.
    return true;
}

}  // namespace

int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const Environment& environment) {
    std::string filePath;
    std::string assets;
    int seed = 1;
    std::vector<Step> steps;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // Moves i onto the value, and the loop's own ++i then steps past it. The next word is
            // taken whatever it looks like, so "--file --seed" names a file "--seed". The
            // reference a was bound before the move, so the message still names the option.
            auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size() || args[i + 1].empty()) throw BadArguments(a + " needs a value");
                return args[++i];
            };
            if (a == "--help" || a == "-h") {
                out << Usage;
                return 0;
            } else if (a == "--file") {
                filePath = value();
            } else if (a == "--assets") {
                assets = value();
            } else if (a == "--seed") {
                seed = PositiveNumber(value(), "--seed");
            } else if (IsCommand(a)) {
                Step step{a, {}};
                if (TakesArgument(a)) step.argument = value();
                steps.push_back(std::move(step));
            } else {
                throw BadArguments("unknown option or command \"" + a + "\" (see --help)");
            }
        }
        if (steps.empty()) throw BadArguments("no command given (see --help)");
        if (!filePath.empty() && !assets.empty()) throw BadArguments("give --file or --assets, not both");
    } catch (const BadArguments& e) {
        err << "granulo-levels: " << e.what() << "\n";
        return 2;
    }

    if (filePath.empty()) {
        // Reached only without --file, which makes the environment variable irrelevant when a file
        // is given. The order is --assets, then GRANULO_ASSETS, then the source tree;
        // GRANULO_SOURCE_DIR must be a string literal to join with "/assets".
        if (assets.empty()) assets = environment("GRANULO_ASSETS").value_or(GRANULO_SOURCE_DIR "/assets");
        filePath = (std::filesystem::path(assets) / ListPath).string();
    }
    try {
        AlphaLevelListFile file = AlphaLevelListFile::Load(filePath);
        Tools::FastRandom random(seed);
        bool changed = false;
        // Apply stands left of the || on purpose: with changed first, the short circuit would skip
        // every step after the first edit.
        for (const Step& step : steps) changed = Apply(step, file, random, out) || changed;
        if (changed) file.Save(filePath);
        return 0;
    } catch (const BadArguments& e) {
        err << "granulo-levels: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "granulo-levels: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace Veltro::Granulo::Authoring
