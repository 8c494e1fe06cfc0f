#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/currencies/Money.h"
#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "framework/utils/ComponentOnNewObject.h"
#include "framework/utils/CoroutineProvider.h"
#include "framework/wallet/Wallet.h"
#include "game/modes/lives/LifeTimer.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/signals/SignalBus.h"
#include "platform/tweens/TweenManager.h"

namespace LivesTesting {

using namespace std::chrono_literals;
using Orvane::Currencies::Money;

struct CountingScheduler final : Orvane::Wallet::ISaveScheduler {
    int saves = 0;
    void ScheduleSave() override { ++saves; }
};

// Frames of 0.05 s, a test clock and a wallet whose first start holds 5 "Life" and 100 "Coin".
class LivesFixture : public ::testing::Test {
protected:
    LivesFixture() {
        Engine::AppOptions options;
        options.frameSeconds = 0.05;
        app = std::make_unique<Engine::App>(options);
        Engine::SceneManager::CreateScene("Test");
        bus->DeclareSignal<Orvane::Wallet::TransactionCompleted>();
        transactions = bus->Subscribe<Orvane::Wallet::TransactionCompleted>(
            [this](const Orvane::Wallet::TransactionCompleted& t) { fired.push_back(t); });
        walletSettings->currenciesDefaults = {{"Coin", 100}, {"Life", 5}};
        routines = Orvane::Utils::MakeComponentOnNewObject<Orvane::Utils::CoroutineProvider>("Routines");
    }
    ~LivesFixture() override {
        timer.reset();
        routines.reset();
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    std::shared_ptr<Orvane::Wallet::Wallet> MakeWallet(
        std::vector<std::shared_ptr<Orvane::Wallet::ICurrencyBlockProvider>> blocks = {}) {
        return std::make_shared<Orvane::Wallet::Wallet>(
            walletSettings, std::make_shared<Orvane::Wallet::AccountFactory>(bus), nullptr,
            std::vector<std::shared_ptr<Orvane::Wallet::IInitialValueProvider>>{}, std::move(blocks));
    }

    // Each on a registry of its own, as after a restart.
    std::shared_ptr<Veltro::Granulo::LifeTimerSave> MakeSave() {
        registry = std::make_shared<Orvane::Saves::SaveablesRegistry>(std::make_shared<Orvane::Saves::SaveInjector>());
        auto save = std::make_shared<Veltro::Granulo::LifeTimerSave>();
        save->Construct(registry, Engine::Di::Optional<Engine::IClock>{clock});
        return save;
    }

    // A first run: new wallet, new save, the timer started.
    void StartFresh(int lives = 5) {
        wallet = MakeWallet();
        wallet->PrepareInitial();
        save = MakeSave();
        save->PrepareInitial();
        StartTimer();
        // Set the balance without the spend-from-full restart.
        if (lives != 5) wallet->Add(Money("Life", lives - 5), "setup");
        fired.clear();
        scheduler->saves = 0;
    }

    void StartTimer() {
        timer = std::make_shared<Veltro::Granulo::LifeTimer>(bus, scheduler, save, wallet, settings, routines, clock);
        timer->Initialize();
    }

    double Lives() const { return wallet->GetAmountOf("Life").value; }
    double SecondsLeft() const { return std::chrono::duration<double>(timer->TimeLeftUntilNewLife()).count(); }
    std::chrono::system_clock::duration Moved() const { return save->LastTimeGettingMoreLives - start; }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    Engine::SignalSubscription transactions;
    std::vector<Orvane::Wallet::TransactionCompleted> fired;
    std::shared_ptr<Orvane::Wallet::WalletSettings> walletSettings = std::make_shared<Orvane::Wallet::WalletSettings>();
    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    std::shared_ptr<Engine::TestClock> clock = std::make_shared<Engine::TestClock>();
    const std::chrono::system_clock::time_point start = clock->UtcNow();
    std::shared_ptr<Orvane::Saves::SaveablesRegistry> registry =
        std::make_shared<Orvane::Saves::SaveablesRegistry>(std::make_shared<Orvane::Saves::SaveInjector>());
    std::shared_ptr<Orvane::Utils::ICoroutineProvider> routines;
    std::shared_ptr<Veltro::Granulo::LifeSettings> settings = std::make_shared<Veltro::Granulo::LifeSettings>();
    std::shared_ptr<Orvane::Wallet::Wallet> wallet;
    std::shared_ptr<Veltro::Granulo::LifeTimerSave> save;
    std::shared_ptr<Veltro::Granulo::LifeTimer> timer;
};

}  // namespace LivesTesting
