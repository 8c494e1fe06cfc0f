// The granulo executable: parses the command line, opens the backend, fills the host record
// and runs the game's composition root on the App.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/root/FrameClock.h"
#include "app/root/GameRoot.h"
#include "app/root/StandIns.h"
#include "app/root/UiQueries.h"
#include "platform/clock/Clock.h"
#include "platform/core/Fatal.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/StateDump.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/reachability/Reachability.h"
#include "platform/render/PlatformEvents.h"
#include "platform/render/RenderBackend.h"
#include "platform/screen/Screen.h"
#include "platform/storage/FileSystem.h"

namespace {

// Run builds the pieces in the order they need each other: assets and log, seed, renderer, App,
// screen size, input, and last the GameHost that GameRoot is made from. From then on the App's
// loop is in control, and input, drawing and presenting are callbacks hung on its phases. One draw
// policy is shared by the drawing and the presenting callback, so a skipped frame is skipped by
// both. After the loop the screenshot and state dump are written while the game still exists, and
// the exit code is chosen from the errors recorded on the way.
constexpr int PresentOrder = 10000;
// Below PresentOrder, so that within the Render phase the game draws before the finished frame is
// read and presented.
constexpr int DrawOrder = 9000;

using Veltro::Granulo::Cli::Options;

// Headless: only the last frame is drawn, and only when it is saved.
class LastFrameOnly final : public Veltro::Granulo::IFrameDrawPolicy {
public:
    LastFrameOnly(const Engine::App& app, std::int64_t frames, bool wanted) : app_(app), frames_(frames), wanted_(wanted) {}
    bool ShouldDraw() const override {
        // With frames_ at 10 this turns true when FramesRun() is 9, in the tenth frame. The
        // frames_ > 0 test matters because 0 sets no last frame: without it, every frame would
        // pass as the last one.
        return wanted_ && (app_.QuitRequested() || (frames_ > 0 && app_.FramesRun() + 1 >= frames_));
    }

private:
    const Engine::App& app_;
    std::int64_t frames_;
    bool wanted_;
};

struct DrawEveryFrame final : Veltro::Granulo::IFrameDrawPolicy {
    bool ShouldDraw() const override { return true; }
};

// Feeds the window's events into the input system and the App.
void Dispatch(std::span<const Engine::PlatformEvent> events, Engine::InputSystem& input, Engine::App& app) {
    using Engine::PlatformEventType;
    // Mouse and finger events feed the same pointer calls, with the position alone, so the game
    // does not learn which device was used.
    for (const auto& e : events) {
        switch (e.type) {
            case PlatformEventType::Quit: app.Quit(); break;
            case PlatformEventType::MouseDown:
            case PlatformEventType::FingerDown: input.PushPointerDown(e.position); break;
            case PlatformEventType::MouseMove:
            case PlatformEventType::FingerMove: input.PushPointerMove(e.position); break;
            case PlatformEventType::MouseUp:
            case PlatformEventType::FingerUp: input.PushPointerUp(e.position); break;
            case PlatformEventType::KeyDown:
                // Key repeats are dropped, so a held key is pushed down once until it is released.
                if (!e.repeat) input.PushKeyDown(e.Key());
                break;
            case PlatformEventType::KeyUp: input.PushKeyUp(e.Key()); break;
            // Nothing to pass on: the App asks the output for its size through the screenSize
            // callback set in Run.
            case PlatformEventType::Resized: break;
        }
    }
}

int Run(const Options& options) {
    using namespace Veltro::Granulo;
    Engine::Assets::SetRoot(options.assets);
    const std::filesystem::path dataFolder = options.dataDir;
    // Must come before the log file is opened inside this folder. A folder that already exists is
    // not an error.
    std::filesystem::create_directories(dataFolder);
    Engine::Log::SetLogFile((dataFolder / "granulo.log").string());

    auto outcomes = std::make_shared<StandInOutcomes>(options.outcomes.value_or(StandInOutcomes{}));

    // Without a given seed, the low 32 bits of the steady clock's tick count serve. The start
    // message logs the seed, so such a run can be repeated with it.
    const std::uint32_t seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Application::SetRandomSeed(seed);
    Engine::Random::InitState(seed);

    std::unique_ptr<Engine::IRenderer> renderer;
    std::unique_ptr<Engine::IWindowRenderer> window;
    // Exactly one of renderer and window gets filled, and later code tests window to tell the two
    // kinds of run apart. The final 0 given to setenv keeps an SDL_AUDIODRIVER that is already
    // set.
    if (options.headless) {
        // Silent: SDL's dummy audio driver keeps time without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        renderer = Engine::RenderBackend::CreateHeadlessRenderer();
    } else {
        window = Engine::RenderBackend::CreateWindowRenderer("Granulo");
    }
    Engine::IRenderer& output = window ? *window : *renderer;

    Engine::AppOptions appOptions;
    appOptions.simulatedClock = options.headless;
    appOptions.screenSize = [&output] { return output.OutputSize(); };
    Engine::App app(appOptions);
    Engine::Log::Message("<color=green>Granulo</color> starting, seed " + std::to_string(seed) +
                         (options.headless ? ", headless" : ""));
    // The layout and the gesture thresholds read the screen when they are made.
    const Engine::Vector2Int outputSize = output.OutputSize();
    Engine::Screen::SetSize(outputSize.x, outputSize.y);

    Engine::InputSystem input;
    std::optional<Engine::ScriptedInputSource> scripted;
    // A script works with a window as well as headless. If making the source throws
    // InputScriptError, main catches it and returns 2.
    if (options.inputScript) {
        scripted.emplace(input, *options.inputScript, &app.Loop());
        scripted->SetPressTarget([](std::string_view name) { return PressTarget(name); });
        // Only stops the loop; the error itself is read from the source after the run, where it
        // becomes exit code 2.
        scripted->SetErrorHandler([&app](const Engine::InputScriptError&) { app.Quit(); });
    }
    std::unique_ptr<Engine::PlatformEvents> events;
    Engine::PlayerLoop::Handle poll;
    if (window) {
        events = std::make_unique<Engine::PlatformEvents>(window.get());
        poll = app.Loop().Add(Engine::LoopPhase::Input, Engine::LoopOrder::Components,
                              [&] { Dispatch(events->Poll(), input, app); });
    }

    const DrawEveryFrame everyFrame;
    const LastFrameOnly lastFrame(app, options.frames, !options.screenshot.empty());
    // The cast gives the conditional a common type, since the two policies are unrelated classes
    // apart from their base. The host keeps a plain pointer to the chosen one, so both are
    // declared before root and outlive it.
    const IFrameDrawPolicy& drawPolicy = window ? static_cast<const IFrameDrawPolicy&>(everyFrame) : lastFrame;

    auto network = std::make_shared<Engine::DesktopReachability>();
    network->SetOnline(options.online);

    GameHost host;
    host.app = &app;
    host.renderer = &output;
    host.input = &input;
    host.drawPolicy = &drawPolicy;
    host.dataFolder = dataFolder;
    host.files = std::make_shared<Engine::FileSystem>();
    // With a given start time, a headless run sees the same dates each time, because FrameClock
    // advances by engine time and not by the machine's clock.
    if (options.headless)
        host.clock = std::make_shared<FrameClock>(options.now.value_or(std::chrono::system_clock::now()));
    else host.clock = std::make_shared<Engine::SystemClock>();
    host.network = network;
    host.outcomes = outcomes;
    host.interactive = window != nullptr;
#ifdef NDEBUG
    host.debug = options.debug;
#else
    host.debug = true;  // a debug build always has its tools
#endif
    host.soundCard = true;

    // Optional so that the root can be destroyed at a chosen point, after App::Shutdown and before
    // the closing log message.
    std::optional<GameRoot> root;
    // A profile "a" becomes "Remote/a"; an empty one stays empty, which GameRoot takes as no
    // profile.
    root.emplace(std::move(host), GameRoot::Options{options.remoteProfile.empty() ? "" : "Remote/" + options.remoteProfile});

    // The last frame's pixels, read in Render before the window presents it.
    std::optional<Engine::Image> shot;
    auto draw = app.Loop().Add(Engine::LoopPhase::Render, DrawOrder, [&] { root->Draw(); });
    auto present = app.Loop().Add(Engine::LoopPhase::Render, PresentOrder, [&] {
        if (!drawPolicy.ShouldDraw()) return;
        // The test of LastFrameOnly again, needed here because a window run draws every frame but
        // saves just one: with frames at 60, the pixels are read when FramesRun() is 59.
        const bool last = app.QuitRequested() || (options.frames > 0 && app.FramesRun() + 1 >= options.frames);
        if (last && !options.screenshot.empty()) shot = output.ReadPixels();
        output.Present();
    });
    // A data file the game can not read stops the run (exit 1).
    Engine::FatalErrors::SetHandler([&app] { app.Quit(); });
    root->Start();
    app.Run(options.frames);

    if (shot) shot->SavePng(options.screenshot);
    // Has to come before the shutdown: dump sections read live objects, and the audio section
    // writes nothing once its mixer or sounds view is gone.
    if (!options.dumpState.empty()) Engine::StateDump::Write(options.dumpState);
    app.Shutdown();
    root.reset();
    Engine::Log::Message("Granulo stopped after " + std::to_string(app.FramesRun()) + " frames");
    Engine::Log::SetLogFile({});
    // Looked at before the script error, so a run that had both returns 1.
    if (const auto& fatal = Engine::FatalErrors::First()) {
        std::cerr << "granulo: " << *fatal << "\n";
        return 1;
    }
    if (scripted && scripted->error()) {
        std::cerr << "granulo: " << options.script << ": " << scripted->error()->what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = Veltro::Granulo::Cli::ParseCommandLine(argc, argv);
    // No options means there is nothing to run, and the parse result supplies the exit code.
    if (!parsed.options) return parsed.Exit();
    const Options& options = *parsed.options;
    try {
        return Run(options);
    } catch (const Engine::InputScriptError& e) {
        std::cerr << "granulo: " << e.what() << "\n";
        Engine::Log::SetLogFile({});
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "granulo: " << e.what() << "\n";
        // A throw out of Run skips its own SetLogFile call, so the handlers repeat it.
        Engine::Log::SetLogFile({});
        return 1;
    }
}
