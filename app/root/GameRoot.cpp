#include "app/root/GameRoot.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "app/root/DebugTemplates.h"
#include "app/root/AudioStateDump.h"
#include "app/root/GameStateDump.h"
#include "app/root/GameTemplates.h"
#include "app/root/MetaStateDump.h"
#include "app/root/ModeScenes.h"
#include "app/root/StandIns.h"
#include "app/root/StartupScenes.h"
#include "framework/core/Injection.h"
#include "framework/core/Modules.h"
#include "framework/debug_panel/DebugComponentsProvider.h"
#include "framework/debug_panel/DebugOptions.h"
#include "framework/saves/SaveIo.h"
#include "game/flow/startup/SceneComponents.h"
#include "game/meta/sdk_bridge/BrakkaServices.h"
#include "game/modes/composition/ModulesHolder.h"
#include "game/shop/window/ShopWindowTemplate.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/audio/AudioDevice.h"
#include "platform/clock/Clock.h"
#include "platform/core/Math.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/notifications/FileNotificationCenter.h"
#include "platform/reachability/Reachability.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text.h"
#include "platform/sdk/DesktopBrakka.h"
#include "platform/sdk/StandIn.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UiRenderer.h"
#include "tools/widgets/StartSceneLoader.h"

namespace Veltro::Granulo {
namespace {

// A host object the container hands out but does not own.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    // The aliasing constructor with an empty owner gives a pointer that never deletes its object,
    // so the object must outlive the container. A weak_ptr made from it counts as expired at once.
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

constexpr Engine::Color ClearColor{0.03f, 0.02f, 0.05f, 1.0f};

// The analytics events, one line each, at the end of a file in the data folder.
class DataFolderEventLog final : public Engine::Sdk::IEventLogSink {
public:
    static constexpr const char* FileName = "analytics.log";
    DataFolderEventLog(std::shared_ptr<Engine::IFileSystem> files, const std::filesystem::path& folder)
        : files_(std::move(files)), file_(folder / FileName) {}
    void AppendLine(const std::string& line) override {
        std::string text = line + "\n";
        // The span points into the local text, so its bytes are valid only until this call
        // returns. Line and newline go out in one append.
        files_->AppendAllBytes(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

private:
    std::shared_ptr<Engine::IFileSystem> files_;
    std::filesystem::path file_;
};

}  // namespace

// The member order is a rule here. Construction runs downwards, so host exists before fonts, and
// fonts and sprites before ui, which is given all three. Destruction runs upwards: the dumps and
// the kernel handle go before the container they were made from, and the container before the
// sprites it borrows.
struct GameRoot::Impl {
    GameHost host;
    Options options;
    Engine::SpriteRegistry sprites;
    Engine::FontLibrary fonts;
    Engine::Ui::UiRenderer ui;
    std::shared_ptr<Engine::FilePreferences> preferences;
    std::shared_ptr<StandInServices> standIns;
    // Destroyed after the scenes (the App's world outlives this root) but before the host.
    std::unique_ptr<Engine::Di::Container> project;
    Engine::Di::KernelLoopHandle kernel;
    std::unique_ptr<GameStateDump> dump;
    std::unique_ptr<MetaStateDump> metaDump;
    std::unique_ptr<AudioStateDump> audioDump;

    Impl(GameHost h, Options o)
        : host(std::move(h)),
          options(std::move(o)),
          fonts(*host.renderer),
          ui(*host.renderer, fonts, sprites) {
        if (!host.app || !host.renderer || !host.input || !host.files || !host.clock || !host.network)
            throw std::invalid_argument("GameRoot needs a complete host");
        sprites.AddProceduralSprites(64);
        AddShopIconSprites(sprites);
        preferences = std::make_shared<Engine::FilePreferences>(*host.files, host.dataFolder);
        standIns = std::make_shared<StandInServices>(host, sprites);
        // Registration happens in the constructor so that it is complete before Start asks for the
        // entry scene.
        RegisterGameTemplates(sprites);
        RegisterDebugTemplates(sprites);
        RegisterStartupScenes(sprites, *host.input);
        RegisterModeScenes(*host.renderer, sprites);
    }

    // Runs on the empty container, ahead of the module installers. Objects the host shares are
    // bound with their owning pointers; plain references go through Borrowed.
    void BindHost(Engine::Di::Container& c) {
        c.Bind<Engine::IFileSystem>().FromInstance(host.files);
        c.Bind<Engine::IClock>().FromInstance(host.clock);
        c.Bind<Orvane::Saves::SaveFolder>().FromInstance(
            std::make_shared<Orvane::Saves::SaveFolder>(Orvane::Saves::SaveFolder{host.dataFolder}));
        c.Bind<Engine::IPreferences>().FromInstance(preferences);
        c.Bind<Engine::IReachability>().FromInstance(host.network);
        // Pending reminders are listed in the data folder.
        c.Bind<Engine::INotificationCenter>().FromInstance(std::make_shared<Engine::FileNotificationCenter>(
            host.files, host.dataFolder / Engine::FileNotificationCenter::FileName));
        // The host's owner keeps input and renderer alive, and this Impl keeps the sprites; all
        // three must outlast the container.
        c.Bind<Engine::InputSystem>().FromInstance(Borrowed(*host.input));
        c.Bind<Engine::IRenderer>().FromInstance(Borrowed(*host.renderer));
        c.Bind<Engine::SpriteRegistry>().FromInstance(Borrowed(sprites));
        c.Bind<Engine::Sdk::IAdPresenter>().FromInstance(standIns->AdPresenter());
        c.Bind<Engine::Sdk::IPaymentSheet>().FromInstance(standIns->PaymentSheet());
        c.Bind<Engine::Sdk::IEventLogSink>().FromInstance(std::make_shared<DataFolderEventLog>(host.files, host.dataFolder));
        // Headless, the framework's fake ads end as the outcome list says instead of on screen.
        if (auto outcomes = standIns->AdOutcomes()) c.Bind<Engine::Sdk::IAdOutcomes>().FromInstance(outcomes);
        // Before the modules: the debug panel installer keeps a mode bound here.
        c.Bind<Orvane::DebugPanel::DebugToolsMode>().FromInstance(
            std::make_shared<Orvane::DebugPanel::DebugToolsMode>(Orvane::DebugPanel::DebugToolsMode{host.debug}));
        // With soundCard true, no audio output is bound here.
        if (!host.soundCard)
            c.Bind<Engine::IAudioOutput>().FromInstance(
                std::make_shared<Engine::AudioDevice>(Engine::AudioDevice::Options{.silent = true}));
        // Having no profile is shown by a missing binding, not by an empty RemoteProfile.
        if (!options.remoteProfile.empty())
            c.Bind<RemoteProfile>().FromInstance(std::make_shared<RemoteProfile>(RemoteProfile{options.remoteProfile}));
    }

    // While "Entry" is built: the project's eager services put their objects in a scene.
    void BuildProject() {
        // The order matters from here on. Host bindings come before the modules, the debug catalog
        // can be resolved only after the install and is filled before ResolveRoots makes the eager
        // services, and the dumps come last.
        project = std::make_unique<Engine::Di::Container>("Project");
        BindHost(*project);
        ModulesHolder::Initialize();
        project->Install<Orvane::Core::ModulesInitializer>();
        AddDebugEntries(*project->Resolve<Orvane::DebugPanel::DebugComponentCatalog>());
        project->ResolveRoots();
        // Tickables run once the start-up has initialised the kernel.
        kernel = project->RunKernelOn(host.app->Loop());
        dump = std::make_unique<GameStateDump>(*project, host);
        metaDump = std::make_unique<MetaStateDump>(*project, host);
        // Looks up the mixer and sounds view once, in its constructor; made before the modules are
        // installed, it would find neither and record nothing for the whole run.
        audioDump = std::make_unique<AudioStateDump>(*project);
    }

    void Start() {
        if (project) throw std::logic_error("The game has started already");
        // "Entry"'s start loader builds the project and injects the scene when it wakes,
        // before anything else there wakes.
        Engine::SceneManager::LoadSceneAsync(InitialSplash::EntryScene, Engine::LoadSceneMode::Additive,
                                             [this](Engine::Scene& scene) {
                                                 // Holds the Impl by address, which stays the same if
                                                 // the GameRoot is moved, because the Impl lives
                                                 // behind a unique_ptr.
                                                 auto start = [this](Engine::Scene& s) {
                                                     // InjectScene dereferences project, so the container
                                                     // has to be built first.
                                                     BuildProject();
                                                     Orvane::Core::InjectScene(*project, s);
                                                 };
                                                 // A scene with a SceneContext gets the work stored
                                                 // in run, for the context to call with its scene; a
                                                 // scene without one is built and injected right here
                                                 // in the load callback.
                                                 if (auto* context = Tools::SceneContext::FindOn(scene)) {
                                                     context->run = start;
                                                 } else {
                                                     start(scene);
                                                 }
                                             });
    }

    void Draw() {
        // A host without a policy draws every frame. Skipping leaves the renderer untouched, and
        // presenting is the job of whoever owns the loop, as main does at a later order.
        if (host.drawPolicy && !host.drawPolicy->ShouldDraw()) return;
        host.renderer->BeginFrame(ClearColor);
        ui.Draw();
    }
};

GameRoot::GameRoot(GameHost host, Options options) : impl_(std::make_unique<Impl>(std::move(host), std::move(options))) {}

// Defaulted here and not in the header because the unique_ptr needs the complete Impl to delete
// it.
GameRoot::~GameRoot() = default;

void GameRoot::Start() { impl_->Start(); }

Engine::Di::Container& GameRoot::Project() {
    // Start only requests the scene, so calling this straight after it can still throw.
    if (!impl_->project) throw std::logic_error("The project container is built when \"Entry\" loads");
    return *impl_->project;
}

void GameRoot::Draw() { impl_->Draw(); }

}  // namespace Veltro::Granulo
