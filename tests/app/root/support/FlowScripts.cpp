/*
 * Builds timed pointer scripts as text and gives flow tests small helpers around a GranuloRun.
 * Both gesture builders write one event per line through Line, so their results can be joined into
 * one script. The file helpers work inside the run's own folders.
 */
#include "tests/app/root/support/FlowScripts.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace Granulo::Testing {
namespace {

std::string Line(double seconds, const char* what, double x, double y) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f %s %.1f %.1f\n", seconds, what, x, y);
    return text;
}

}  // namespace

std::string DragLine(double seconds, Point from, Point to) {
    constexpr int Steps = 8;
    constexpr double Gap = 0.02;
    std::string script = Line(seconds, "down", from.x, from.y);
    for (int i = 1; i <= Steps; ++i) {
        // Dividing by Steps makes the last move land exactly on `to`: from x 100 to 180 at 1.0 s,
        // the moves run from 110 at 1.02 s to 180 at 1.16 s, and the release follows at 1.18 s.
        const double t = static_cast<double>(i) / Steps;
        script += Line(seconds + i * Gap, "move", from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    return script + Line(seconds + (Steps + 1) * Gap, "up", to.x, to.y);
}

std::string Swipes(double seconds, int count, double every) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        // One swipe takes 0.08 s, so a smaller `every` would interleave two presses.
        const double t = seconds + i * every;
        script += Line(t, "down", 310, 500);
        script += Line(t + 0.02, "move", 310, 560);
        script += Line(t + 0.04, "move", 310, 660);
        script += Line(t + 0.06, "move", 310, 800);
        script += Line(t + 0.08, "up", 310, 800);
    }
    return script;
}

Point Centre(const nlohmann::json& box) {
    return {box.at(0).get<double>() + box.at(2).get<double>() / 2, box.at(1).get<double>() + box.at(3).get<double>() / 2};
}

std::string ReadLog(const GranuloRun& game) {
    std::ifstream in(game.DataFolder() / "granulo.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path CopyAssets(const GranuloRun& game) {
    const auto assets = game.Folder() / "assets";
    // Copying without an overwrite option fails on files that exist, so an earlier copy has to go
    // first.
    std::filesystem::remove_all(assets);
    std::filesystem::copy(GRANULO_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    return assets;
}

}  // namespace Granulo::Testing
