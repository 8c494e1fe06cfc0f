/*
 * Runs the whole game in this process and plays it through its input system. The Impl constructor
 * wires the host and adds two callbacks to the App's loop: Act in the Input phase and the root's
 * Draw in the Render phase. RunFrame runs one App frame, so the callbacks do the work, not the
 * public methods. Act releases a button pressed the frame before, looks up the field and its
 * updater, counts what changed, and then either sends gesture steps or presses a button. The
 * counts come from comparing pointers and states between frames, not from events. Seeds, screen
 * size, time and asset root are global to the process, so the destructors put them back.
 */
#include "bench/game/EndlessGame.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/root/FrameClock.h"
#include "app/root/GameRoot.h"
#include "app/root/StandIns.h"
#include "app/root/UiQueries.h"
#include "game/field/input/GameScreen.h"
#include "game/field/model/Field.h"
#include "game/field/update/FieldUpdater.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModeContext.h"
#include "game/modes/tutorials/ControlTutor.h"
#include "platform/core/Fatal.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/reachability/Reachability.h"
#include "platform/render/RenderBackend.h"
#include "platform/screen/Screen.h"
#include "platform/storage/MemoryFileSystem.h"
#include "platform/ui/Canvas.h"

namespace Veltro::Granulo {
namespace {

namespace fs = std::filesystem;
using Engine::Vector2;

// Headless runs draw nothing unless a screenshot is asked for.
struct NeverDraw final : IFrameDrawPolicy {
    bool ShouldDraw() const override { return false; }
};

// A copy of the assets whose field has another size; removed with the object.
class ResizedAssets {
public:
    // The folder is named after the process id, so a process can hold one such copy at a time. A
    // folder left under the same name is removed first, which keeps old files out of the copy. The
    // asset root is switched last, when the edited settings are on disk.
    ResizedAssets(int widthX, int heightY) : previous_(Engine::Assets::Root()) {
        folder_ = fs::temp_directory_path() / ("granulo-bench-assets-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::copy(previous_, folder_, fs::copy_options::recursive);
        const fs::path settings = folder_ / "Settings" / "Granulo" / "FieldSettings.json";
        nlohmann::json json;
        // The temporary stream closes at the end of this statement, before the same file is opened
        // for writing below. The writing stream likewise flushes and closes before the root is
        // switched.
        std::ifstream(settings) >> json;
        json["fieldParameters"]["widthX"] = widthX;
        json["fieldParameters"]["heightY"] = heightY;
        std::ofstream(settings) << json.dump(2);
        Engine::Assets::SetRoot(folder_.string());
    }
    // The root goes back before the folder is removed, so it doesn't name a deleted folder. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    ~ResizedAssets() {
        Engine::Assets::SetRoot(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ResizedAssets(const ResizedAssets&) = delete;
    ResizedAssets& operator=(const ResizedAssets&) = delete;

private:
    std::string previous_;
    fs::path folder_;
};

// Buttons that get the player past anything but play, in the order tried.
constexpr std::array<std::string_view, 9> RecoveryButtons{"Endless",  "Play", "Restart", "Retry", "TryAgain",
                                                          "Continue", "Ok",   "Close",   "Skip"};

// One timed pointer event of a gesture, seconds after the gesture starts.
struct Step {
    // Added to gestureStart to get the moment the event is due; a plan lists its steps in rising
    // order, which Gesture relies on.
    double at;
    Engine::PointerEventType type;
    Vector2 position;
};

}  // namespace

struct EndlessGame::Impl {
    explicit Impl(const Options& o) : options(o), rng(o.seed) {
        // Both sizes must be positive; with just one of them set the authored field stays. This
        // comes before the GameRoot is built, so that the root already points at the copy by then.
        if (o.widthX > 0 && o.heightY > 0) assets.emplace(o.widthX, o.heightY);
        // The engine's generators are seeded apart from rng, which serves the player's gestures
        // alone, so planning a gesture doesn't shift the engine's random sequence.
        Engine::Application::SetRandomSeed(o.seed);
        Engine::Random::InitState(o.seed);
        renderer = Engine::RenderBackend::CreateHeadlessRenderer();
        const auto size = renderer->OutputSize();
        // Gestures are planned in pixels of this size, which is read once here and not again if
        // the output changes.
        screen = {static_cast<float>(size.x), static_cast<float>(size.y)};
        Engine::Screen::SetSize(size.x, size.y);
        Engine::AppOptions appOptions;
        appOptions.simulatedClock = true;
        appOptions.screenSize = [this] { return renderer->OutputSize(); };
        app = std::make_unique<Engine::App>(appOptions);
        network = std::make_shared<Engine::DesktopReachability>();
        network->SetOnline(true);

        GameHost host;
        // The host takes plain pointers to members of this object, so the GameRoot has to be
        // destroyed before them.
        host.app = app.get();
        host.renderer = renderer.get();
        host.input = &input;
        host.drawPolicy = &neverDraw;
        host.dataFolder = "data";
        host.files = std::make_shared<Engine::MemoryFileSystem>();
        // A constant day instead of the system's date, so that a run doesn't depend on when it is
        // made.
        host.clock = std::make_shared<FrameClock>(std::chrono::sys_days{std::chrono::year{2026} / 3 / 2});
        host.network = network;
        host.outcomes = std::make_shared<StandInOutcomes>();
        root = std::make_unique<GameRoot>(std::move(host), GameRoot::Options{});
        // Both callbacks capture this, and the second reaches into root; their handles are
        // therefore the first things the destructor resets.
        player = app->Loop().Add(Engine::LoopPhase::Input, Engine::LoopOrder::Components, [this] { Act(); });
        draw = app->Loop().Add(Engine::LoopPhase::Render, 9000, [this] { root->Draw(); });
        root->Start();
    }

    // The order matters: callbacks first, then the shared pointers into the mode's container, then
    // the App's shutdown while root still exists. Root goes before app because its host holds a
    // pointer to it. The global engine state is reset last, so that another game in this process
    // doesn't inherit it.
    ~Impl() {
        player.Reset();
        draw.Reset();
        updater.reset();  // the mode container's, which goes with the game
        fields.reset();
        app->Shutdown();
        root.reset();
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
        Engine::FatalErrors::Reset();
    }

    // The Beta mode's field and updater, once the game has made them.
    void Find() {
        // Act calls this on each frame without a pending release. A stage that isn't there yet
        // ends the lookup, and the next call tries again; what was found is kept.
        if (!fields) {
            if (!projectBuilt) {
                // Built while "Entry" loads, a frame or two after the start.
                try {
                    // A logic_error here is taken as "not built yet". Once the call has succeeded,
                    // projectBuilt skips this block, and a later throw from Project is no longer
                    // caught.
                    root->Project();
                } catch (const std::logic_error&) {
                    return;
                }
                projectBuilt = true;
            }
            auto holders = root->Project().TryResolve<Modes::ModeContextHolderProvider>();
            if (!holders) return;
            Engine::Di::Container* beta = holders->GetBy(Modes::GameModeType::Beta).Container();
            if (!beta) return;
            fields = beta->TryResolve<FieldProvider>();
            // Remembered because the updater may be resolved on a later frame than the field
            // provider, once a field exists.
            container = beta;
        }
        if (fields && fields->Field && !updater) updater = container->TryResolve<FieldUpdater>();
    }

    // With any of these missing Act treats the game as stalled, and after a wait starts pressing
    // buttons.
    bool Playing() const { return fields && fields->Field && updater && updater->IsUpdatingField(); }

    // The control lessons of the level, looked for once a level when play runs.
    void FindTutor() {
        if (!tutorSearch || !Playing()) return;
        // Cleared before the search, so a level without lessons is searched once and not on every
        // frame. Count sets it again when the field changes.
        tutorSearch = false;
        for (Engine::Ui::Canvas* canvas : Engine::Ui::Canvas::Active()) {
            if (auto* tutor = canvas->gameObject().GetComponentInChildren<Modes::ControlTutor>(true)) {
                tutor_ = tutor;
                return;
            }
        }
    }
    bool InLessons() const {
        // The reference can come back null, and an inactive tutor counts as no lesson. Otherwise
        // every step but the waiting one and the final one is a lesson in progress.
        const Modes::ControlTutor* tutor = tutor_.Get();
        if (!tutor || !tutor->gameObject().activeInHierarchy()) return false;
        using S = Modes::ControlTutor::Step;
        const S step = tutor->CurrentStep();
        return step != S::WaitingForWindow && step != S::Done;
    }

    // Gesture steps, the stall and the gap between presses are all timed in seconds of this clock.
    double Now() const { return Engine::Time::unscaledTime(); }

    // Keeps pointerDown in step with what was sent, which is how AbortGesture knows whether a
    // release is owed.
    void Push(Engine::PointerEventType type, Vector2 p) {
        switch (type) {
            case Engine::PointerEventType::Down: input.PushPointerDown(p); pointerDown = true; break;
            case Engine::PointerEventType::Move: input.PushPointerMove(p); break;
            case Engine::PointerEventType::Up: input.PushPointerUp(p); pointerDown = false; break;
        }
    }

    // A press of the named element: down now, up next frame.
    bool Press(std::string_view name) {
        // Without a target nothing changes: a running gesture goes on and the caller can try
        // another name.
        const std::optional<Vector2> at = PressTarget(name);
        if (!at) return false;
        pressed = true;
        // Releases a held drag first, so the input system gets an up before the new down.
        AbortGesture();
        Push(Engine::PointerEventType::Down, *at);
        // Act sends this release at the start of the next frame, ahead of everything else.
        pendingUp = *at;
        lastPress = Now();
        return true;
    }

    void AbortGesture() {
        // gestureEnd is left alone, so the next gesture still waits until the dropped one would
        // have ended.
        steps.clear();
        next = 0;
        if (pointerDown) Push(Engine::PointerEventType::Up, lastPosition);
    }

    // Drag sideways, maybe tap to rotate, then swipe down to drop; the same shapes as
    // the level fixture's script.
    void PlanGesture(double start) {
        const int widthX = fields && fields->Field ? fields->Field->widthX : 80;
        const float column = ColumnSize(screen, widthX);
        // On a field 80 wide this is 30, so the drag goes anywhere from 30 columns left to 30
        // right. A result of 0 is possible and gives a drag that ends where it began sideways.
        const int reach = widthX * 3 / 8;
        std::uniform_int_distribution<int> columns(-reach, reach);
        const float dx = static_cast<float>(columns(rng)) * column;
        const float cx = screen.x * 0.5f;
        const float dragY = screen.y * 0.4375f;
        using T = Engine::PointerEventType;
        steps.clear();
        next = 0;
        double t = 0;
        steps.push_back({t, T::Down, {cx, dragY + 12}});
        steps.push_back({t + 0.05, T::Move, {cx, dragY}});
        steps.push_back({t + 0.10, T::Move, {cx + dx * 0.5f, dragY}});
        steps.push_back({t + 0.15, T::Move, {cx + dx, dragY}});
        steps.push_back({t + 0.30, T::Up, {cx + dx, dragY}});
        t += 0.35;
        // True for two of five remainders, about 40% of gestures. The swipe then starts 0.50 s
        // into the gesture instead of 0.35 s.
        if (rng() % 5 < 2) {
            const Vector2 tap{screen.x * 0.32f, screen.y * 0.52f};
            steps.push_back({t, T::Down, tap});
            steps.push_back({t + 0.05, T::Up, tap});
            t += 0.15;
        }
        const float sx = screen.x * 0.4f;
        // The swipe speeds up: its three moves cover 0.022, 0.052 and 0.074 of the screen height,
        // 0.03 s apart.
        steps.push_back({t, T::Down, {sx, screen.y * 0.372f}});
        steps.push_back({t + 0.03, T::Move, {sx, screen.y * 0.394f}});
        steps.push_back({t + 0.06, T::Move, {sx, screen.y * 0.446f}});
        steps.push_back({t + 0.09, T::Move, {sx, screen.y * 0.52f}});
        steps.push_back({t + 0.12, T::Up, {sx, screen.y * 0.52f}});
        gestureStart = start;
        // Without a tap t is 0.35: the last event falls at 0.47 s and the gesture ends at 0.80 s,
        // leaving 0.33 s before the next one. With a tap both times are 0.15 s later.
        gestureEnd = start + t + 0.45;
    }

    void Gesture() {
        const double now = Now();
        if (next >= steps.size()) {
            // The small tolerance, here and below, keeps rounding in the clock from delaying a
            // step that is due on this very frame.
            if (now + 1e-6 < gestureEnd) return;
            PlanGesture(now);
        }
        // A loop, so that after a long frame the overdue steps are sent together and in order, not
        // dropped.
        while (next < steps.size() && gestureStart + steps[next].at <= now + 1e-6) {
            // Where AbortGesture lets go if the gesture is cut short.
            lastPosition = steps[next].position;
            Push(steps[next].type, steps[next].position);
            ++next;
        }
    }

    // The topmost row holding sand, looked at now and then.
    bool PileTooHigh() {
        // Needs a field; Act asks only after Playing() has returned true.
        const Field& field = *fields->Field;
        // Row 0 is the top. With 140 rows and restartAtFill at 0.5 the limit is 70, so a filled
        // cell in rows 0 to 69 means too high.
        const int limit = static_cast<int>(static_cast<float>(field.heightY) * (1.0f - options.restartAtFill));
        for (int y = 0; y < limit; ++y) {
            for (int x = 0; x < field.widthX; ++x) {
                if (!field.CellsMatrix(y, x)->isEmpty) return true;
            }
        }
        return false;
    }

    void Count() {
        const Field* field = fields ? fields->Field.get() : nullptr;
        // A changed pointer means the level was replaced or has gone. Only a new field counts as a
        // level, but either way the per-level state starts over.
        if (field != lastField) {
            lastField = field;
            if (field) ++levels;
            tutorSearch = true;
            tutor_.Reset();
            lastBlock = nullptr;
            hadCompleted = false;
        }
        if (!field) return;
        // A landing is a change from one block to another. The level's first block is just
        // remembered, and frames without a block are passed over: A, none, B gives one landing.
        if (field->Block() && field->Block() != lastBlock) {
            if (lastBlock) ++landings;
            lastBlock = field->Block();
        }
        const bool completed = field->CompletedCellCount() > 0;
        // Counts the step from no completed cells to some: 0, 12, 40, 0 over four frames adds one
        // region. A second region completed before the first has gone is therefore not counted
        // apart.
        if (completed && !hadCompleted) ++regions;
        hadCompleted = completed;
    }

    void Act() {
        // Set again by a press or release below, so Aside() reflects the last frame alone.
        pressed = false;
        // The release takes the whole frame; lookup, counting and play wait for the next one.
        if (pendingUp) {
            Push(Engine::PointerEventType::Up, *pendingUp);
            pendingUp.reset();
            pressed = true;
            return;
        }
        // Find supplies the field that Count compares, and Count reopens the lesson search that
        // FindTutor then runs.
        Find();
        Count();
        FindTutor();
        const double now = Now();
        if (Playing()) {
            stalledSince = -1;
            // The scan can read many cells, so it runs once in 60 play frames. If Restart can't be
            // pressed, play goes on and the next check tries again.
            if (++playFrames % 60 == 0 && PileTooHigh() && Press("Restart")) {
                ++restarts;
                return;
            }
            Gesture();
            return;
        }
        // Play stopped in mid-drag: let go, so the pointer isn't held down while a window is open.
        if (pointerDown) AbortGesture();
        // Marks the first frame out of play. The waits below are one second from here and half a
        // second from the last press.
        if (stalledSince < 0) stalledSince = now;
        // Give the game a moment on its own (countdown, fades) before pressing anything.
        if (now - stalledSince < 1.0 || now - lastPress < 0.5) return;
        // The topmost window decides: Endless on the home window, then what gets past the rest.
        const std::vector<OpenWindowInfo> windows = OpenWindows();
        if (windows.empty()) return;
        const OpenWindowInfo& top = windows.back();
        const auto offers = [&](std::string_view name) {
            for (const auto& p : top.pressable) {
                if (p == name) return true;
            }
            return false;
        };
        for (std::string_view name : RecoveryButtons) {
            // The first listed name that the top window offers and that can be pressed wins, so a
            // window with both Close and Continue gets Continue. One press ends the frame's work.
            if (!offers(name) || !Press(name)) continue;
            ++recoveries;
            // These two are the expected way into play, so they go unreported, though they do
            // count as recoveries.
            if (name != "Endless" && name != "Play") Note(name);
            return;
        }
    }

    // Reports once what stood in the way, to make unusual flows visible.
    void Note(std::string_view pressed) {
        std::string seen;
        // The window types and the button together form the key, so the same button over other
        // windows is reported again.
        for (const auto& w : OpenWindows()) seen += w.type + " ";
        if (noted.insert(seen + std::string(pressed)).second)
            std::fprintf(stderr, "endless player: pressed %.*s over [ %s]\n", static_cast<int>(pressed.size()),
                         pressed.data(), seen.c_str());
    }

    Options options;
    // Declared ahead of the game's objects, so the copied folder outlives them.
    std::optional<ResizedAssets> assets;
    std::mt19937 rng;
    std::unique_ptr<Engine::IRenderer> renderer;
    Vector2 screen;
    std::unique_ptr<Engine::App> app;
    Engine::InputSystem input;
    std::shared_ptr<Engine::DesktopReachability> network;
    NeverDraw neverDraw;
    std::unique_ptr<GameRoot> root;
    Engine::PlayerLoop::Handle player, draw;

    bool projectBuilt = false;
    // Not owned; it belongs to the Beta mode and is set together with fields.
    Engine::Di::Container* container = nullptr;
    std::shared_ptr<FieldProvider> fields;
    std::shared_ptr<FieldUpdater> updater;

    std::vector<Step> steps = std::vector<Step>(16);
    std::size_t next = 0;
    double gestureStart = 0, gestureEnd = 0;
    bool pointerDown = false;
    Vector2 lastPosition;
    std::optional<Vector2> pendingUp;
    // -1 means not stalled.
    double stalledSince = -1;
    double lastPress = -1;
    std::int64_t playFrames = 0;
    std::set<std::string> noted;
    bool pressed = false;
    bool tutorSearch = true;
    Engine::ObjectRef<Modes::ControlTutor> tutor_;

    // This pointer and lastBlock are compared but not dereferenced, so they may name objects that
    // are already gone.
    const Field* lastField = nullptr;
    const void* lastBlock = nullptr;
    bool hadCompleted = false;
    int levels = 0, landings = 0, regions = 0, restarts = 0, recoveries = 0;
};

EndlessGame::EndlessGame(Options options) : impl_(std::make_unique<Impl>(options)) {}
EndlessGame::~EndlessGame() = default;

void EndlessGame::RunFrame() { impl_->app->RunFrames(1); }
bool EndlessGame::Playing() const { return impl_->Playing(); }
bool EndlessGame::Aside() const { return impl_->pressed || impl_->InLessons(); }
const Field* EndlessGame::CurrentField() const { return impl_->fields ? impl_->fields->Field.get() : nullptr; }
std::int64_t EndlessGame::Frames() const { return impl_->app->FramesRun(); }
int EndlessGame::LevelsSeen() const { return impl_->levels; }
int EndlessGame::Landings() const { return impl_->landings; }
int EndlessGame::RegionsCleared() const { return impl_->regions; }
int EndlessGame::Restarts() const { return impl_->restarts; }
int EndlessGame::Recoveries() const { return impl_->recoveries; }

}  // namespace Veltro::Granulo
