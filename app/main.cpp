// The granulo executable: parses the command line, opens the backend and runs the App.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/Log.h"
#include "game/field/playable/PlayableLevel.h"
#include "platform/core/Random.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/engine/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/PlatformEvents.h"
#include "platform/render/RenderBackend.h"
#include "platform/screen/Screen.h"

namespace {

constexpr int PresentOrder = 10000;

using Veltro::Granulo::Cli::Options;

// Headless: only the last frame is drawn, and only when it is saved.
class LastFrameOnly final : public Veltro::Granulo::IFrameDrawPolicy {
public:
    LastFrameOnly(const Engine::App& app, std::int64_t frames, bool wanted) : app_(app), frames_(frames), wanted_(wanted) {}
    bool ShouldDraw() const override {
        return wanted_ && (app_.QuitRequested() || (frames_ > 0 && app_.FramesRun() + 1 >= frames_));
    }

private:
    const Engine::App& app_;
    std::int64_t frames_;
    bool wanted_;
};

// Feeds the window's events into the input system and the App.
void Dispatch(std::span<const Engine::PlatformEvent> events, Engine::InputSystem& input, Engine::App& app) {
    using Engine::PlatformEventType;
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
                if (!e.repeat) input.PushKeyDown(e.Key());
                break;
            case PlatformEventType::KeyUp: input.PushKeyUp(e.Key()); break;
            case PlatformEventType::Resized: break;
        }
    }
}

int Run(const Options& options) {
    Engine::Assets::SetRoot(options.assets);
    std::filesystem::create_directories(options.dataDir);
    Engine::Log::SetLogFile((std::filesystem::path(options.dataDir) / "granulo.log").string());

    const std::uint32_t seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Application::SetRandomSeed(seed);
    Engine::Random::InitState(seed);
    Engine::Application::SetRunInBackground(true);
    Engine::Application::SetTargetFrameRate(120);

    std::unique_ptr<Engine::IRenderer> renderer;
    std::unique_ptr<Engine::IWindowRenderer> window;
    if (options.headless) {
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

    Engine::InputSystem input;
    std::optional<Engine::ScriptedInputSource> scripted;
    if (options.inputScript) scripted.emplace(input, *options.inputScript, &app.Loop());
    std::unique_ptr<Engine::PlatformEvents> events;
    Engine::PlayerLoop::Handle poll;
    if (window) {
        events = std::make_unique<Engine::PlatformEvents>(window.get());
        poll = app.Loop().Add(Engine::LoopPhase::Input, Engine::LoopOrder::Components,
                              [&] { Dispatch(events->Poll(), input, app); });
    }

    // The gesture thresholds scale with the screen height read when they are made.
    const Engine::Vector2Int outputSize = output.OutputSize();
    Engine::Screen::SetSize(outputSize.x, outputSize.y);
    // Straight into one playable field until the start-up sequence exists.
    const Veltro::Granulo::DrawEveryFrame everyFrame;
    const LastFrameOnly lastFrame(app, options.frames, !options.screenshot.empty());
    const Veltro::Granulo::IFrameDrawPolicy& drawPolicy =
        window ? static_cast<const Veltro::Granulo::IFrameDrawPolicy&>(everyFrame) : lastFrame;
    Veltro::Granulo::PlayableLevel level(app.Loop(), app.GetWorld().Routines(), output, input, drawPolicy);
    Engine::SceneManager::LoadScene(Veltro::Granulo::PlayableLevel::SceneName);

    // The last frame's pixels, read in Render before the window presents it.
    std::optional<Engine::Image> shot;
    // Everything drawn, then present; the last frame is read before presenting (a window's
    // presented buffer can not be read back).
    auto present = app.Loop().Add(Engine::LoopPhase::Render, PresentOrder, [&] {
        if (!drawPolicy.ShouldDraw()) return;
        const bool last = app.QuitRequested() || (options.frames > 0 && app.FramesRun() + 1 >= options.frames);
        if (last && !options.screenshot.empty()) shot = output.ReadPixels();
        output.Present();
    });
    app.Run(options.frames);

    if (shot) shot->SavePng(options.screenshot);
    if (!options.dumpState.empty()) Engine::StateDump::Write(options.dumpState);
    app.Shutdown();
    Engine::Log::Message("Granulo stopped after " + std::to_string(app.FramesRun()) + " frames");
    Engine::Log::SetLogFile({});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = Veltro::Granulo::Cli::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.Exit();
    const Options& options = *parsed.options;
    try {
        return Run(options);
    } catch (const Engine::InputScriptError& e) {
        std::cerr << "granulo: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "granulo: " << e.what() << "\n";
        Engine::Log::SetLogFile({});
        return 1;
    }
}
