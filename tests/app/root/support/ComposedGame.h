#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/root/GameRoot.h"
#include "app/root/StandIns.h"
#include "game/flow/core/GameModeType.h"
#include "platform/engine/App.h"
#include "platform/input/InputSystem.h"
#include "platform/reachability/Reachability.h"
#include "platform/render/Renderer.h"
#include "platform/storage/MemoryFileSystem.h"

namespace Engine {
class IClock;
}
namespace Engine::Di {
class Container;
}

namespace Veltro::Granulo::Testing {

// The whole game on an in-memory data folder: what the executable composes, in one process,
// on the simulated clock (1/120 s a frame). Presses go in as a player's pointer would.
class ComposedGame : public ::testing::Test {
protected:
    struct Options {
        // A remote profile under assets/Remote/; the authored values when empty.
        std::string remoteProfile;
        std::chrono::sys_seconds now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2};
        unsigned seed = 1;
        // The wall clock; a FrameClock from `now` when null.
        std::shared_ptr<Engine::IClock> clock;
        // As in a window run: the stand-ins ask on screen, shop ads show the test ad window.
        bool interactive = false;
    };

    void SetUp() override;
    void TearDown() override;

    GameRoot& Start(const Options& options);
    GameRoot& Start() { return Start(Options{}); }
    // Drops the game, keeps the data folder, and starts again (a restart of the app).
    GameRoot& Restart(const Options& options);

    void RunSeconds(double seconds);
    // Runs frames until `done` holds, at most `seconds`; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // A press and release at the centre of the topmost element of that name; false when
    // none can be pressed now.
    bool Press(const std::string& name);
    // Runs until the element can be pressed, then presses it; false after `seconds`.
    bool PressWhenShown(const std::string& name, double seconds = 5);

    std::vector<std::string> Windows() const;
    bool IsOpen(const std::string& window) const;
    // What --dump-state would write now.
    nlohmann::json Dump() const;
    Engine::Di::Container& Project();
    Engine::Di::Container& Mode(Modes::GameModeType type);
    // The data folder's analytics log, one event a line.
    std::vector<std::string> AnalyticsLines() const;
    // Draws the frame and writes it under the temporary folder (the flows folder, <name>.png).
    std::string Screenshot(const std::string& name);

    std::unique_ptr<Engine::IRenderer> renderer_;
    std::unique_ptr<Engine::App> app_;
    Engine::InputSystem input_;
    std::shared_ptr<Engine::MemoryFileSystem> files_ = std::make_shared<Engine::MemoryFileSystem>();
    std::shared_ptr<Engine::DesktopReachability> network_;
    std::shared_ptr<StandInOutcomes> outcomes_ = std::make_shared<StandInOutcomes>();
    std::unique_ptr<GameRoot> root_;
};

}  // namespace Veltro::Granulo::Testing
