/*
 * Builds a small running game around the store windows: an app with a canvas, a real wallet, one
 * game mode, a publisher bridge on fake services and a container that injects the windows. Tests
 * open windows through windowCreator, press buttons with Click and step frames with Settle. What
 * happened is then read from balances, from the recorded transactions in fired and from the signal
 * names in log. Remote configuration lives in static objects, which SetRemote replaces and the
 * destructor clears. The constructor's order matters, because later steps use what earlier ones
 * declared, registered or bound.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "framework/utils/Provider.h"
#include "framework/wallet/Wallet.h"
#include "game/field/update/PauseController.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/analytics/PlayerRecords.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/stores/StoreTemplates.h"
#include "game/modes/shared/SettingsWindow.h"
#include "game/modes/shared/SettingsWindowTemplate.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/screen/Screen.h"
#include "platform/sdk/DesktopStore.h"
#include "platform/sdk/Brakka.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tests/game/meta/support/MetaModes.h"

namespace Veltro::Granulo::StoresTest {

using Orvane::Currencies::Money;

// Rewarded videos wait until the test answers them.
class ScriptedAds final : public Engine::Sdk::IBrakkaAds {
public:
    void SetInterstitialAdsDisplayConditions(const Engine::Sdk::InterstitialDisplayConditions&) override {}
    bool IsInterstitialAvailable() const override { return false; }
    // Completes at once, so code that waits for an interstitial carries on within the same call.
    void ShowInterstitial(std::function<void()> onComplete, bool) override { onComplete(); }
    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo(std::function<void(bool)> onComplete) override {
        // Keeps one callback at a time: a second request before an answer replaces the first,
        // whose callback is then never run.
        ++shown;
        pending = std::move(onComplete);
    }
    void Answer(bool watched) {
        // A failed assertion returns from this helper only, so the calling test runs on.
        ASSERT_TRUE(pending) << "no video is playing";
        // The callback is moved out and the slot emptied before it runs. If it asks for another
        // video, the new request stays in pending; clearing the slot afterwards would lose it.
        auto done = std::move(pending);
        pending = nullptr;
        done(watched);
    }

    bool available = true;
    int shown = 0;
    std::function<void(bool)> pending;
};

// Reports itself as initialized from the start and drops subscribers, so code that waits for the
// finished event instead of asking IsInitialized would wait forever.
class QuietLifecycle final : public Engine::Sdk::IBrakkaLifecycle {
public:
    void SubscribeOnInitFinishedEvent(std::function<void(const Engine::Sdk::InitResult&)>) override {}
    bool IsInitialized() const override { return true; }
};

// Keeps the names of custom events in the order they were tracked and ignores game start and
// finish.
class EventLog final : public Engine::Sdk::IBrakkaEvents {
public:
    void OnGameStarted(const std::string&) override {}
    void OnGameFinished(bool, int, const std::string&) override {}
    void TrackCustomEvent(const std::string& eventName) override { custom.push_back(eventName); }
    std::vector<std::string> custom;
};

// Satisfies the container's binding while writing nothing, so no test leaves a save behind.
struct NoSaves final : Orvane::Saves::ISaveScheduler {
    void ScheduleSave() override {}
};

// A mode whose bus carries the level signals.
class BusMode final : public Modes::GameMode {
public:
    // The same levels object fills two of the base class's parameters, so both roles see one
    // current level.
    BusMode(Modes::GameModeType type, std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<Testing::NumberLevels> levels)
        : GameMode(std::move(bus), nullptr, nullptr, nullptr, levels, levels, nullptr), type_(type) {}
    Modes::GameModeType Type() const override { return type_; }
    // Entering and leaving return finished tasks, so a mode change has nothing to wait for here.
    Engine::Task<void> Enter() override { return Engine::CompletedTask(); }
    Engine::Task<void> Exit() override { return Engine::CompletedTask(); }

private:
    Modes::GameModeType type_;
};

// Remote on/off flags, on by default. A test passes {} for the usual setup or turns off just the
// one it is about.
struct RemoteSwitches {
    bool useBrakka = true;
    bool coins = true;
    bool lives = true;
};

// An App with a UI root, the wallet (100 "Coin", 5 "Life" at first start), Alpha as the current
// mode with its level bus, the publisher bridge on scripted ads, and the store window templates.
class MetaWindowFixture : public ::testing::Test {
protected:
    // A derived fixture can pass further window templates. They have to come in here because the
    // window settings are built and initialized inside this constructor.
    explicit MetaWindowFixture(std::vector<Orvane::Ui::WindowTemplate> extra = {}) {
        // The screen is static, so it is cleared and given a fixed portrait size before the app
        // and canvas exist. Layout then does not depend on an earlier test.
        Engine::Screen::Reset();
        Engine::Screen::SetSize(621, 1344);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        sprites->AddProceduralSprites(128);
        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        auto& uiRoot = canvas.AddComponent<Orvane::Ui::UiRoot>();
        Engine::Ui::RectTransform& windows = Engine::Ui::CreateRect("Windows", &canvas.transform());
        windows.Stretch();
        // Windows and pop-ups share one parent here, so both kinds end up under the same stretched
        // rect.
        uiRoot.WindowsParent = static_cast<Engine::Transform*>(&windows);
        uiRoot.PopUpsParent = static_cast<Engine::Transform*>(&windows);
        canvasTransform = &canvas.transform();

        // Templates are registered under their paths before the window settings that refer to
        // those paths are put together.
        RegisterStoreWindowTemplates(sprites.get());
        // A bare settings window: only its place among the open windows matters here.
        Engine::Templates::Register(Modes::SettingsWindowPath, [](Engine::Transform* parent) -> Engine::GameObject& {
            Engine::Ui::RectTransform& root = Engine::Ui::CreateRect("SettingsWindow", parent);
            root.gameObject().AddComponent<Modes::SettingsWindow>();
            return root.gameObject();
        });
        std::vector<Orvane::Ui::WindowTemplate> templates = StoreWindowTemplates();
        templates.push_back(Orvane::Ui::WindowTemplate::Of<Modes::SettingsWindow>(Modes::SettingsWindowPath));
        templates.insert(templates.end(), extra.begin(), extra.end());
        auto windowSettings = std::make_shared<Orvane::Ui::WindowSettings>(templates);
        windowSettings->Initialize();

        // Signals are declared on the bus before anything subscribes to them or the wallet is
        // created on it.
        bus->DeclareSignal<Orvane::Wallet::TransactionCompleted>();
        bus->DeclareSignal<Modes::SwitchedMode>();
        // Records transactions in the order they fire. The lambda holds this, so it relies on the
        // fixture outliving the subscription.
        transactions = bus->Subscribe<Orvane::Wallet::TransactionCompleted>(
            [this](const Orvane::Wallet::TransactionCompleted& t) { fired.push_back(t); });
        walletSettings->currenciesDefaults = {{"Coin", 100}, {"Life", 5}};
        // The account factory gets the same bus as the subscription above, which is how wallet
        // changes reach fired. The two empty lists mean that no provider alters the starting
        // values or blocks a currency.
        wallet = std::make_shared<Orvane::Wallet::Wallet>(
            walletSettings, std::make_shared<Orvane::Wallet::AccountFactory>(bus), nullptr,
            std::vector<std::shared_ptr<Orvane::Wallet::IInitialValueProvider>>{},
            std::vector<std::shared_ptr<Orvane::Wallet::ICurrencyBlockProvider>>{});
        wallet->PrepareInitial();

        // The mode has its own bus. Code that fires these two signals on the project bus instead
        // would leave log empty.
        modeBus->DeclareSignal<LevelRestarting>();
        modeBus->DeclareSignal<SwitchingToHome>();
        restarts = modeBus->Subscribe<LevelRestarting>([this](const LevelRestarting&) { log.push_back("restart"); });
        homes = modeBus->Subscribe<SwitchingToHome>([this](const SwitchingToHome&) { log.push_back("home"); });
        levels->current = 7;
        // Alpha is the single mode in the list. The controller talks on the project bus, while the
        // mode inside it carries modeBus.
        controller = std::make_shared<Modes::GameModesController>(
            std::vector<std::shared_ptr<Modes::GameMode>>{
                std::make_shared<BusMode>(Modes::GameModeType::Alpha, modeBus, levels)},
            bus);
        controller->Initialize();

        Engine::GameObject& bridgeObject = Engine::Ui::CreateObject("Brakka");
        auto& bridge = bridgeObject.AddComponent<BrakkaProvider>();
        // The bridge is constructed by hand before it goes into the provider, so whoever asks the
        // provider finds it already connected to the scripted ads.
        bridge.Construct(controller, nullptr, ads, std::make_shared<QuietLifecycle>());
        brakka->Registry(&bridge);

        container.Bind<Engine::SignalBus>().FromInstance(bus);
        // Bound as the interface, since the windows ask for IWallet. The pointer still shares
        // ownership with the wallet member, so a test changes the very balance the windows read.
        container.Bind<Orvane::Wallet::IWallet>().FromInstance(std::shared_ptr<Orvane::Wallet::IWallet>(wallet));
        container.Bind<Orvane::Ui::WindowSettings>().FromInstance(windowSettings);
        container.BindSingle<Orvane::Ui::WindowCreator>();
        container.Bind<Engine::SpriteRegistry>().FromInstance(sprites);
        container.Bind<Modes::GameModesController>().FromInstance(controller);
        container.Bind<Modes::GameModeType>().FromInstance(std::make_shared<Modes::GameModeType>(Modes::GameModeType::Alpha));
        container.Bind<Orvane::Utils::IProvider<BrakkaProvider>>().FromInstance(
            std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>>(brakka));
        container.Bind<Engine::Sdk::IBrakkaEvents>().FromInstance(std::shared_ptr<Engine::Sdk::IBrakkaEvents>(events));
        container.Bind<Orvane::Saves::ISaveScheduler>().FromInstance(std::make_shared<NoSaves>());
        container.Bind<PauseController>().FromInstance(std::make_shared<PauseController>());
        // The coins store's packs: a ready store of the packs' products.
        Engine::Sdk::BrakkaStoreSettings storeSettings;
        // One product for each coin pack on offer, at the same display price. The list comes from
        // CoinPackOffers, so a new pack needs no change here.
        for (const CoinPackOffer& offer : CoinPackOffers()) storeSettings.products.push_back({offer.productId, "$1"});
        store = std::make_shared<Engine::Sdk::DesktopStore>(storeSettings);
        store->Initialize();
        container.Bind<Engine::Sdk::IInAppPurchase>().FromInstance(std::shared_ptr<Engine::Sdk::IInAppPurchase>(store));
        container.Bind<Engine::Sdk::ZelvoSettings>().FromInstance(std::make_shared<Engine::Sdk::ZelvoSettings>());
        // Resolved after the bindings above, because the creator and the windows it makes draw on
        // them.
        windowCreator = container.Resolve<Orvane::Ui::WindowCreator>();
        // Puts the default remote values in place before the first frame, so a test that never
        // calls SetRemote still has complete configuration.
        SetRemote({});
        app->Step();
    }
    ~MetaWindowFixture() override {
        // The creator and the container let go before the app takes the scene down, and the
        // scheduler and tweens stop after that. The static screen, time and configuration objects
        // are cleared last, or the next test would inherit them.
        windowCreator.reset();
        container.Dispose();
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
        BrakkaConfig::Config.reset();
        CoinConfig::Config.reset();
        LivesConfig::Config.reset();
        EconomyConfig::Config.reset();
    }

    // The second to fourth economy values are the coin prices of one, three and five lives: 30, 80
    // and 120 by default. Each call replaces all four configurations, so a call that names just
    // the switches also puts the economy back to these defaults.
    void SetRemote(RemoteSwitches s, EconomyConfig economy = {30, 30, 80, 120, 0}) {
        BrakkaConfig::Config = std::make_shared<BrakkaConfig>(BrakkaConfig{s.useBrakka, 0});
        CoinConfig::Config = std::make_shared<CoinConfig>(CoinConfig{s.coins, 0, 0});
        LivesConfig::Config = std::make_shared<LivesConfig>(LivesConfig{s.lives});
        EconomyConfig::Config = std::make_shared<EconomyConfig>(economy);
    }

    // Sets a balance without going through a purchase.
    void SetBalance(const std::string& currency, int amount) {
        // Adds the difference between target and present balance, which may be negative: going
        // from 100 to 29 adds -71. The cast drops any fraction, so the result is exact for whole
        // balances only.
        wallet->Add(Money(currency, amount - static_cast<int>(wallet->GetAmountOf(currency).value)), "setup");
        // Forgets the setup transaction and whatever came before it, so Reasons and fired show
        // just what the test does next.
        fired.clear();
    }
    double Balance(const std::string& currency) const { return wallet->GetAmountOf(currency).value; }

    // Frames until the fades and deferred destructions are over.
    void Settle(int frames = 120) {
        // The default of 120 frames counts as about a second. Tests that wait only for a deferred
        // destruction pass a smaller number.
        for (int i = 0; i < frames; ++i) app->Step();
    }

    static void Click(Engine::Ui::Button* button) {
        // A missing button fails the test and returns before the pointer is used, but the caller
        // continues after Click.
        ASSERT_NE(button, nullptr);
        Engine::Ui::PointerEventData data;
        // Calls the button's handler directly without a hit test, so a button that is covered or
        // off screen can be pressed too.
        button->OnPointerClick(data);
    }

    template <class T>
    int OpenCount() const {
        int n = 0;
        // A window counts if it is a T or derives from T, so asking for a base type counts several
        // kinds together.
        for (auto* w : windowCreator->CurrentWindows()) n += dynamic_cast<T*>(w) ? 1 : 0;
        return n;
    }
    template <class T>
    T* FirstOpen() const {
        for (auto* w : windowCreator->CurrentWindows())
            if (auto* t = dynamic_cast<T*>(w)) return t;
        // Null means no such window is open, so callers have to check before using the result.
        return nullptr;
    }

    // The reasons of the transactions of one currency, in order.
    std::vector<std::string> Reasons(const std::string& currency) const {
        std::vector<std::string> out;
        // Covers the time since the last SetBalance, which empties fired, and leaves out other
        // currencies. A purchase therefore shows up as one reason under "Coin" and another under
        // "Life".
        for (const auto& t : fired)
            if (t.Currency == currency) out.push_back(t.Transaction.Info);
        return out;
    }

    std::unique_ptr<Engine::App> app;
    Engine::Transform* canvasTransform = nullptr;
    std::shared_ptr<Engine::Sdk::DesktopStore> store;
    std::shared_ptr<Engine::SpriteRegistry> sprites = std::make_shared<Engine::SpriteRegistry>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    // Carries the level signals, while bus carries transactions and mode switches.
    std::shared_ptr<Engine::SignalBus> modeBus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Orvane::Wallet::WalletSettings> walletSettings = std::make_shared<Orvane::Wallet::WalletSettings>();
    std::shared_ptr<Orvane::Wallet::Wallet> wallet;
    std::vector<Orvane::Wallet::TransactionCompleted> fired;
    // The three subscriptions are members so that they are held for as long as the fixture that
    // their lambdas write into.
    Engine::SignalSubscription transactions;
    Engine::SignalSubscription restarts;
    Engine::SignalSubscription homes;
    std::vector<std::string> log;
    std::shared_ptr<Testing::NumberLevels> levels = std::make_shared<Testing::NumberLevels>();
    std::shared_ptr<Modes::GameModesController> controller;
    // Kept by its concrete type so that a test can answer the video that a window asked for
    // through the bridge.
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    std::shared_ptr<Orvane::Utils::Provider<BrakkaProvider>> brakka = std::make_shared<Orvane::Utils::Provider<BrakkaProvider>>();
    Engine::Di::Container container{"Project"};
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator;
};

}  // namespace Veltro::Granulo::StoresTest
