/*
 * Builds a small game around the flow windows: a scene, three modes, a wallet, a container with
 * the services the windows ask for, and test doubles for splash, ads, events and level steps. A
 * test opens a window through Creator, presses its buttons with Click and reads the outcome from
 * plain lists: log for splash, steps and mode signals, spent for wallet transactions,
 * events->custom for reported events. The fixture's constructor fills the container; a derived
 * fixture then calls AddPopupAndBridge, which registers the popup and the bridge in providers that
 * are already bound.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/currencies/Money.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "framework/utils/Provider.h"
#include "framework/wallet/Wallet.h"
#include "game/flow/ending/LevelSteps.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/Splash.h"
#include "game/flow/windows/HomeWindow.h"
#include "game/flow/windows/LevelButtons.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/flow/windows/LevelResultWindows.h"
#include "game/flow/windows/WindowTemplates.h"
#include "game/meta/analytics/LevelSurvey.h"
#include "game/meta/analytics/PlayerRecords.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/stores/StoreWindows.h"
#include "game/modes/lives/LifeChecker.h"
#include "game/modes/rewards/LevelRewardSettings.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/reachability/Reachability.h"
#include "platform/screen/Screen.h"
#include "platform/sdk/Brakka.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Ui.h"
#include "tests/game/meta/connection/ConnectionTestSupport.h"
#include "tests/support/ui/WindowCanvas.h"

namespace Veltro::Granulo::WindowsTest {

using Modes::GameModeType;
using Orvane::Currencies::Money;

// Level numbers only.
// The result windows' survey: hidden at total level 1.
class SurveyTotal final : public ITotalLevel {
public:
    int GetTotalCurrentLevel() const override { return total; }
    int total = 1;
};

// Lets the survey controller ask for a save without anything being written.
class NoSaves final : public Orvane::Saves::ISaveScheduler {
public:
    void ScheduleSave() override {}
};

class Levels final : public LevelBased::ILevelProvider, public LevelBased::ILevelSwitcher {
public:
    // Current and pending level are the same number, which moves when a test sets it; the switcher
    // methods below leave it alone.
    int CurrentLevelNumber() const override { return current; }
    int PendingLevelNumber() const override { return current; }
    // Throws so that a window reaching for a level config fails its test plainly.
    const LevelBased::ILevelConfig<>& CurrentLevelConfig() const override { throw std::logic_error("no configs"); }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void ApplyPendingLevel() override {}
    int current = 1;
};

// A mode with its own bus of level signals; entry and exit complete at once.
class Mode final : public Modes::GameMode {
public:
    // The levels object is passed twice because it serves as both level provider and level
    // switcher.
    Mode(GameModeType type, std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<Levels> levels)
        : GameMode(bus, nullptr, nullptr, nullptr, levels, levels, nullptr), type_(type) {}
    GameModeType Type() const override { return type_; }
    Engine::Task<void> Enter() override {
        // Counts entries, so a test can tell a real mode change from a start in the current mode.
        ++enters;
        return Engine::CompletedTask();
    }
    Engine::Task<void> Exit() override { return Engine::CompletedTask(); }
    int enters = 0;

private:
    GameModeType type_;
};

struct Splash final : ISplash {
    Engine::Task<void> Show() override {
        log->push_back("splash");
        return Engine::CompletedTask();
    }
    Engine::Task<void> Remove() override { return Engine::CompletedTask(); }
    // Points to the fixture's log and must be set before Show is called; BindServices does it.
    std::vector<std::string>* log = nullptr;
};

struct Events final : Engine::Sdk::IBrakkaEvents {
    void OnGameStarted(const std::string&) override {}
    void OnGameFinished(bool, int, const std::string&) override {}
    // Custom events are the one kind kept; game start and finish are ignored.
    void TrackCustomEvent(const std::string& name) override { custom.push_back(name); }
    std::vector<std::string> custom;
};

struct Ads final : Engine::Sdk::IBrakkaAds {
    void SetInterstitialAdsDisplayConditions(const Engine::Sdk::InterstitialDisplayConditions&) override {}
    bool IsInterstitialAvailable() const override { return false; }
    // Calls back at once, so code waiting for an interstitial to end goes straight on.
    void ShowInterstitial(std::function<void()> done, bool) override { done(); }
    bool IsRewardedVideoAvailable() const override { return true; }
    // Holds the callback instead of calling it: the video counts as showing until the test calls
    // pending(true) for watched or pending(false) for broken off.
    void ShowRewardedVideo(std::function<void(bool)> done) override { pending = std::move(done); }
    std::function<void(bool)> pending;
};

struct Lifecycle final : Engine::Sdk::IBrakkaLifecycle {
    // Drops the callback, as IsInitialized is true from the start; code that waits for the event
    // would wait forever.
    void SubscribeOnInitFinishedEvent(std::function<void(const Engine::Sdk::InitResult&)>) override {}
    bool IsInitialized() const override { return true; }
};

// A step that logs its name and waits until released when `hold` is set.
template <class TStep>
struct Step final : TStep {
    // Logs before it waits, so a held step is already visible in the log. Each held run makes a
    // new gate, so call gate.SetResult() after Execute; a result set earlier belongs to a gate
    // that is then replaced.
    Engine::Task<void> Execute() override {
        log->push_back(name);
        if (!hold) return Engine::CompletedTask();
        gate = Engine::TaskCompletionSource<void>();
        return gate.Task();
    }
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool hold = false;
    Engine::TaskCompletionSource<void> gate;
};

// The game scene with a Local UI root, the three modes, a wallet holding 3 "Life" and 100
// "Coin", the connection gate, the publisher bridge and the flow windows behind a creator.
// The store windows are bare stand-ins of their classes.
class WindowsFixture : public ::testing::Test {
protected:
    // Used for the screen and for the screenshot renderer alike, so layout and picture have the
    // same size.
    static constexpr int Width = 621, Height = 1344;

    // The order matters: the screen size is set before the canvas is built, signals are declared
    // before the modes and the wallet use the bus, and BindServices needs the controller and
    // wallet made just before it.
    WindowsFixture() {
        Engine::Screen::Reset();
        Engine::Screen::SetSize(Width, Height);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        // The configs are static, so each test gets fresh objects; otherwise a switch set in one
        // test would carry over to the next. The destructor clears them again.
        LivesConfig::Config = std::make_shared<LivesConfig>();
        CoinConfig::Config = std::make_shared<CoinConfig>();
        CoinConfig::Config->coinsPerLevel = 10;
        EconomyConfig::Config = std::make_shared<EconomyConfig>();
        BrakkaConfig::Config = std::make_shared<BrakkaConfig>();
        BrakkaConfig::Config->useBrakka = true;

        sprites->AddProceduralSprites(128);
        BuildCanvas();
        DeclareSignals();
        MakeModes();
        MakeWallet();
        BindServices();
        RegisterTemplates();
    }
    ~WindowsFixture() override {
        // The app goes first, while the wallet, buses and container are still alive as members.
        // The rest is state shared by the whole process, reset for the next test.
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
        LivesConfig::Config.reset();
        CoinConfig::Config.reset();
        EconomyConfig::Config.reset();
        BrakkaConfig::Config.reset();
    }

    // Keeps the canvas transform, under which AddPopupAndBridge places the popup.
    void BuildCanvas() {
        const ::Granulo::Testing::WindowCanvas built = ::Granulo::Testing::BuildWindowCanvas();
        Engine::GameObject& canvas = *built.canvas;
        canvasTransform = &canvas.transform();
    }

    void DeclareSignals() {
        bus->DeclareSignal<Orvane::Wallet::TransactionCompleted>();
        bus->DeclareSignal<Modes::SwitchedMode>();
        // Copies each transaction into spent, which lets tests count payments and read their
        // reason from Transaction.Info.
        transactions = bus->Subscribe<Orvane::Wallet::TransactionCompleted>(
            [this](const Orvane::Wallet::TransactionCompleted& t) { spent.push_back(t); });
    }

    void MakeModes() {
        std::vector<std::shared_ptr<Modes::GameMode>> list;
        // This order fixes the indexes tests use: levels[0], modes[0] and modeBuses[0] belong to
        // Alpha, 1 to Beta and 2 to Gamma.
        for (auto type : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma}) {
            // Each mode gets its own bus built on the shared one, so a log entry can tell which
            // mode a signal was fired in.
            auto modeBus = std::make_shared<Engine::SignalBus>(bus);
            modeBus->DeclareSignal<SkippingHome>();
            modeBus->DeclareSignal<SwitchingToHome>();
            modeBus->DeclareSignal<LevelCompleted>();
            modeBus->DeclareSignal<LevelFailed>();
            modeBus->DeclareSignal<LevelRestarting>();
            // Declared so that it can be fired, but not subscribed to: a level start leaves no
            // entry in the log.
            modeBus->DeclareSignal<LevelStarted>();
            auto name = Modes::ToString(type);
            // Entries read mode name, colon, signal name, such as "Alpha:SkippingHome". The
            // handles are kept in subscriptions, to last as long as the fixture.
            subscriptions.push_back(modeBus->Subscribe<SkippingHome>([this, name] { log.push_back(name + ":SkippingHome"); }));
            subscriptions.push_back(
                modeBus->Subscribe<SwitchingToHome>([this, name] { log.push_back(name + ":SwitchingToHome"); }));
            subscriptions.push_back(modeBus->Subscribe<LevelCompleted>([this, name] { log.push_back(name + ":LevelCompleted"); }));
            subscriptions.push_back(modeBus->Subscribe<LevelFailed>([this, name] { log.push_back(name + ":LevelFailed"); }));
            subscriptions.push_back(
                modeBus->Subscribe<LevelRestarting>([this, name] { log.push_back(name + ":LevelRestarting"); }));
            levels.push_back(std::make_shared<Levels>());
            // The mode shares its Levels object with the list, so setting levels[0]->current
            // changes what the Alpha mode reports.
            modes.push_back(std::make_shared<Mode>(type, modeBus, levels.back()));
            modeBuses.push_back(modeBus);
            list.push_back(modes.back());
        }
        controller = std::make_shared<Modes::GameModesController>(list, bus);
        controller->Initialize();
    }

    void MakeWallet() {
        // Set before PrepareInitial, which gives the wallet its opening balances. "Survival" has
        // no default here, so tests that need tickets add them.
        walletSettings->currenciesDefaults = {{"Coin", 100}, {"Life", 3}};
        wallet = std::make_shared<Orvane::Wallet::Wallet>(
            walletSettings, std::make_shared<Orvane::Wallet::AccountFactory>(bus), nullptr,
            std::vector<std::shared_ptr<Orvane::Wallet::IInitialValueProvider>>{},
            std::vector<std::shared_ptr<Orvane::Wallet::ICurrencyBlockProvider>>{});
        wallet->PrepareInitial();
        // Whatever the opening balances reported is dropped; a test's list starts empty.
        spent.clear();
    }

    void BindServices() {
        // The doubles log through a pointer to the fixture's log, so splash and steps land in the
        // same list as the mode signals and their order can be checked.
        splash->log = &log;
        splashes->Registry(splash.get());
        ending->log = ended->log = &log;
        ending->name = "ending";
        ended->name = "ended";
        // Windows get Alpha's bus, whatever mode is current; that is why their own signals are
        // logged with "Alpha:".
        c.Bind<Engine::SignalBus>().FromInstance(modeBuses[0]);
        c.Bind<Orvane::Wallet::IWallet>().FromInstance(std::static_pointer_cast<Orvane::Wallet::IWallet>(wallet));
        c.Bind<Modes::GameModesController>().FromInstance(controller);
        c.Bind<CheckConnectionSettings>().FromInstance(std::make_shared<CheckConnectionSettings>());
        c.Bind<Engine::IReachability>().FromInstance(reachability);
        c.Bind<Orvane::Input::IInputProvider>().FromInstance(input);
        // One object is bound under both interfaces, so the popup put in through the registry is
        // the one handed out by the provider.
        c.Bind<Orvane::Utils::IProvider<CheckConnectionPopup>, Orvane::Utils::IRegistry<CheckConnectionPopup>>()
            .FromInstance(popups);
        c.BindSingle<ConnectionChecker>();
        c.BindSingle<LifeChecker>();
        c.Bind<Orvane::Utils::IProvider<ISplash>>().FromInstance(splashes);
        c.Bind<Engine::Sdk::IBrakkaEvents>().FromInstance(events);
        // Still empty at this point; AddPopupAndBridge fills it.
        c.Bind<Orvane::Utils::IProvider<BrakkaProvider>>().FromInstance(brakkas);
        c.Bind<LevelBased::ILevelEndingCommand>().FromInstance(ending);
        c.Bind<LevelBased::ILevelEndedCommand>().FromInstance(ended);
        c.Bind<LevelBased::LevelCompleteButtonPressedCheck>().FromInstance(check);
        c.Bind<LevelRewardSettings>().FromInstance(std::make_shared<LevelRewardSettings>());
        c.Bind<ITotalLevel>().FromInstance(std::static_pointer_cast<ITotalLevel>(surveyTotal));
        c.Bind<LevelSurveyController>().FromInstance(std::make_shared<LevelSurveyController>(
            std::make_shared<LevelSurveySaveable>(std::make_shared<GameModeType>(GameModeType::Beta)),
            std::make_shared<NoSaves>()));
        // Ties each window class to the path of its template. The paths must match those
        // registered in RegisterTemplates, so a new window needs an entry in both places.
        auto settings = std::make_shared<Orvane::Ui::WindowSettings>(std::vector{
            Orvane::Ui::WindowTemplate::Of<HomeWindow>(HomeWindowPath),
            Orvane::Ui::WindowTemplate::Of<LevelCompletingWindow>(LevelCompletingWindowPath),
            Orvane::Ui::WindowTemplate::Of<LevelFailingWindow>(LevelFailingWindowPath),
            Orvane::Ui::WindowTemplate::Of<LivesStoreWindow>("Test/LivesStore"),
            Orvane::Ui::WindowTemplate::Of<OutOfLivesHomepageWindow>("Test/OutOfLives"),
            Orvane::Ui::WindowTemplate::Of<CoinsStoreWindow>("Test/CoinsStore"),
            Orvane::Ui::WindowTemplate::Of<LoseProgressWarningWindow>("Test/Warning"),
        });
        settings->Initialize();
        c.Bind<Orvane::Ui::WindowSettings>().FromInstance(settings);
        // A single creator, so that Creator() gives the same one each time and OpenCount sees the
        // windows opened by the code under test as well as by Open.
        c.Bind<Orvane::Ui::WindowCreator>().To<Orvane::Ui::WindowCreator>().AsSingle();
    }

    template <class T>
    static void RegisterBare(const char* path) {
        // Builds an empty rectangle carrying the window class and nothing else: enough to be
        // opened and counted, but with no buttons or texts to use.
        Engine::Templates::Register(path, [](Engine::Transform* parent) -> Engine::GameObject& {
            Engine::Ui::RectTransform& root = Engine::Ui::CreateRect("Stand-in", parent);
            root.gameObject().AddComponent<T>();
            return root.gameObject();
        });
    }

    void RegisterTemplates() {
        // Takes the sprite registry as a bare pointer, so sprites must live for as long as windows
        // are built from these templates.
        RegisterFlowWindowTemplates(sprites.get());
        RegisterBare<LivesStoreWindow>("Test/LivesStore");
        RegisterBare<OutOfLivesHomepageWindow>("Test/OutOfLives");
        RegisterBare<CoinsStoreWindow>("Test/CoinsStore");
        RegisterBare<LoseProgressWarningWindow>("Test/Warning");
    }

    // The connection popup and the publisher bridge, woken in the scene.
    void AddPopupAndBridge() {
        Engine::GameObject& popup = BuildCheckConnectionPopup(canvasTransform, nullptr);
        // The popup is built outside the window creator, so its services are injected here by
        // hand.
        Orvane::Core::InjectTree(c, popup);
        popups->Registry(popup.GetComponent<CheckConnectionPopup>());  // woke before it was injected
        auto& object = Engine::GameObject::Create("Brakka");
        auto& bridge = object.AddComponent<BrakkaProvider>();
        // Called by hand rather than through the container. It shares the fixture's ads object,
        // which is how a test reaches the pending video callback.
        bridge.Construct(controller, std::make_shared<DateDataSave>(), ads, std::make_shared<Lifecycle>());
        // The provider gets the address of a component that belongs to the scene, so it is of no
        // use once the app is gone.
        brakkas->Registry(&bridge);
    }

    Orvane::Ui::WindowCreator& Creator() { return *c.Resolve<Orvane::Ui::WindowCreator>(); }
    template <class T>
    T& Open() {
        T& window = Creator().CreateWindow<T>();
        // One frame runs after creation, so what a window does on opening, such as the failing
        // window taking a life, has happened before the test looks.
        app->Step();
        return window;
    }
    template <class T>
    int OpenCount() {
        int n = 0;
        // The cast also counts classes derived from T; a window of another type adds 0.
        for (auto* w : Creator().CurrentWindows()) n += dynamic_cast<T*>(w) ? 1 : 0;
        return n;
    }
    void Advance(double seconds) {
        // Runs whole frames until the end time is reached; the 1e-6 margin below keeps rounding in
        // the clock from adding one more.
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-6) app->Step();
    }
    // Calls the button's click handler directly, without a pointer position or hit test, so a
    // press reaches the button even if another window lies over it. On null the assertion fails
    // and the function returns.
    static void Click(Engine::Ui::Button* button) {
        ASSERT_NE(button, nullptr);
        Engine::Ui::PointerEventData data;
        button->OnPointerClick(data);
    }
    double Balance(const char* currency) const { return wallet->GetAmountOf(currency).value; }

    std::unique_ptr<Engine::App> app;
    Engine::Transform* canvasTransform = nullptr;
    std::unique_ptr<Engine::SpriteRegistry> sprites = std::make_unique<Engine::SpriteRegistry>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::vector<std::shared_ptr<Engine::SignalBus>> modeBuses;
    std::vector<std::shared_ptr<Levels>> levels;
    std::vector<std::shared_ptr<Mode>> modes;
    std::shared_ptr<Modes::GameModesController> controller;
    std::shared_ptr<Orvane::Wallet::WalletSettings> walletSettings = std::make_shared<Orvane::Wallet::WalletSettings>();
    std::shared_ptr<Orvane::Wallet::Wallet> wallet;
    std::vector<Orvane::Wallet::TransactionCompleted> spent;
    // Declared after bus and spent, and so destroyed before them: the subscription ends while the
    // list it writes to still exists.
    Engine::SignalSubscription transactions;
    std::vector<Engine::SignalSubscription> subscriptions;
    std::vector<std::string> log;
    std::shared_ptr<Engine::DesktopReachability> reachability = std::make_shared<Engine::DesktopReachability>();
    std::shared_ptr<ConnectionTest::SwitchInput> input = std::make_shared<ConnectionTest::SwitchInput>();
    std::shared_ptr<Orvane::Utils::Provider<CheckConnectionPopup>> popups =
        std::make_shared<Orvane::Utils::Provider<CheckConnectionPopup>>();
    std::shared_ptr<Splash> splash = std::make_shared<Splash>();
    std::shared_ptr<Orvane::Utils::Provider<ISplash>> splashes = std::make_shared<Orvane::Utils::Provider<ISplash>>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::shared_ptr<Ads> ads = std::make_shared<Ads>();
    std::shared_ptr<Orvane::Utils::Provider<BrakkaProvider>> brakkas =
        std::make_shared<Orvane::Utils::Provider<BrakkaProvider>>();
    // Both steps finish at once unless a test sets hold on them.
    std::shared_ptr<Step<LevelBased::ILevelEndingCommand>> ending = std::make_shared<Step<LevelBased::ILevelEndingCommand>>();
    std::shared_ptr<Step<LevelBased::ILevelEndedCommand>> ended = std::make_shared<Step<LevelBased::ILevelEndedCommand>>();
    std::shared_ptr<SurveyTotal> surveyTotal = std::make_shared<SurveyTotal>();
    // Shared with the windows through the container, so tests can preset the last button pressed
    // and read it back after a click.
    std::shared_ptr<LevelBased::LevelCompleteButtonPressedCheck> check =
        std::make_shared<LevelBased::LevelCompleteButtonPressedCheck>();
    // Declared last, so it is destroyed first, while the services bound in it are still held by
    // the members above.
    Engine::Di::Container c{"Mode"};
};

}  // namespace Veltro::Granulo::WindowsTest
