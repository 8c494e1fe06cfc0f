/*
 * Builds the game around a headless renderer and steps it by hand, so time passes only when a test
 * runs frames. SetUp makes the renderer, the app and the network, and Start must follow before
 * anything that uses root_. Presses, waits and timed runs all advance the same app, while the
 * queries read its state without stepping it. The in-memory files and the outcomes belong to the
 * fixture and outlive a restart.
 */
#include "tests/app/root/support/ComposedGame.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "app/root/FrameClock.h"
#include "app/root/UiQueries.h"
#include "framework/core/Injection.h"
#include "game/flow/modes/ModeContext.h"
#include "platform/core/Fatal.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/StateDump.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/screen/Screen.h"
#include "tests/app/root/support/GranuloRun.h"

namespace Veltro::Granulo::Testing {

namespace {
constexpr int FramesPerSecond = 120;
}

void ComposedGame::SetUp() {
    renderer_ = Engine::RenderBackend::CreateHeadlessRenderer();
    const auto size = renderer_->OutputSize();
    Engine::Screen::SetSize(size.x, size.y);
    Engine::AppOptions options;
    // Asks the renderer at each call, so the app follows its current output size.
    options.screenSize = [this] { return renderer_->OutputSize(); };
    app_ = std::make_unique<Engine::App>(options);
    network_ = std::make_shared<Engine::DesktopReachability>();
}

// The root holds plain pointers to the app and the renderer, so it goes first. The resets clear
// process-wide state that would otherwise reach the next start.
void ComposedGame::TearDown() {
    app_->Shutdown();
    root_.reset();
    app_.reset();
    Engine::Application::Reset();
    Engine::Time::Reset();
    Engine::FatalErrors::Reset();
}

GameRoot& ComposedGame::Start(const Options& options) {
    // Seeded before the root is built, so random draws during its construction repeat too.
    Engine::Application::SetRandomSeed(options.seed);
    Engine::Random::InitState(options.seed);
    GameHost host;
    host.app = app_.get();
    host.renderer = renderer_.get();
    host.input = &input_;
    host.dataFolder = "data";
    host.files = files_;
    host.clock = options.clock ? options.clock : std::make_shared<FrameClock>(options.now);
    host.network = network_;
    host.outcomes = outcomes_;
    host.interactive = options.interactive;
    root_ = std::make_unique<GameRoot>(
        std::move(host), GameRoot::Options{options.remoteProfile.empty() ? "" : "Remote/" + options.remoteProfile});
    root_->Start();
    return *root_;
}

// The network is made anew here, so a state set on the old one is lost.
GameRoot& ComposedGame::Restart(const Options& options) {
    TearDown();
    SetUp();
    return Start(options);
}

void ComposedGame::RunSeconds(double seconds) {
    // Rounded to whole frames: 0.5 s gives 60.
    app_->RunFrames(static_cast<std::int64_t>(std::lround(seconds * FramesPerSecond)));
}

bool ComposedGame::RunUntil(const std::function<bool()>& done, double seconds) {
    const auto frames = static_cast<std::int64_t>(std::lround(seconds * FramesPerSecond));
    for (std::int64_t i = 0; i < frames; ++i) {
        if (done()) return true;
        app_->Step();
    }
    // One last check, for a condition that the final frame fulfilled; with zero seconds it is the
    // only one.
    return done();
}

// Takes two frames, so that the game sees press and release apart; a failed press takes none. The
// release uses the position found at the start, even if the element has moved.
bool ComposedGame::Press(const std::string& name) {
    const std::optional<Engine::Vector2> at = PressTarget(name);
    if (!at) return false;
    input_.PushPointerMove(*at);
    input_.PushPointerDown(*at);
    app_->Step();
    input_.PushPointerUp(*at);
    app_->Step();
    return true;
}

bool ComposedGame::PressWhenShown(const std::string& name, double seconds) {
    // No frame runs between this check and the press, so the target found is still there.
    if (!RunUntil([&] { return PressTarget(name).has_value(); }, seconds)) return false;
    return Press(name);
}

std::vector<std::string> ComposedGame::Windows() const {
    std::vector<std::string> types;
    for (const auto& window : OpenWindows()) types.push_back(window.type);
    return types;
}

bool ComposedGame::IsOpen(const std::string& window) const {
    for (const auto& open : OpenWindows())
        if (open.type == window) return true;
    return false;
}

nlohmann::json ComposedGame::Dump() const { return nlohmann::json::parse(Engine::StateDump::ToText()); }

Engine::Di::Container& ComposedGame::Project() { return root_->Project(); }

Engine::Di::Container& ComposedGame::Mode(Modes::GameModeType type) {
    return *Project().Resolve<Modes::ModeContextHolderProvider>()->GetBy(type).Container();
}

// Only lines ended by a newline count, so an unfinished last one is left out. A log not yet
// written gives an empty list.
std::vector<std::string> ComposedGame::AnalyticsLines() const {
    std::vector<std::string> lines;
    if (!files_->Exists("data/analytics.log")) return lines;
    const auto bytes = files_->ReadAllBytes("data/analytics.log");
    std::string line;
    for (const std::uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    return lines;
}

std::string ComposedGame::Screenshot(const std::string& name) {
    // Drawn first, so the pixels read back show the current state and not an earlier frame.
    root_->Draw();
    const auto folder = ::Granulo::Testing::FlowsFolder();
    std::filesystem::create_directories(folder);
    const auto path = (folder / (name + ".png")).string();
    renderer_->ReadPixels().SavePng(path);
    return path;
}

}  // namespace Veltro::Granulo::Testing
