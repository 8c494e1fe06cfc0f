#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/root/support/GranuloRun.h"

namespace Granulo::Testing {

// Screen pixels, top-left origin, as scripts take them.
struct Point {
    double x = 0;
    double y = 0;
};

// A press at `from`, eight moves and the release at `to`, 20 ms apart, starting at `seconds`.
std::string DragLine(double seconds, Point from, Point to);
// `count` quick downward swipes over the middle of the screen, `every` seconds apart.
std::string Swipes(double seconds, int count, double every);

// The centre of a dumped [x, y, width, height] box.
Point Centre(const nlohmann::json& box);

// The game's log of that run folder ("granulo.log" in its data folder).
std::string ReadLog(const GranuloRun& game);

// A copy of the source tree's assets in the test's folder, for a test to change.
std::filesystem::path CopyAssets(const GranuloRun& game);

}  // namespace Granulo::Testing
