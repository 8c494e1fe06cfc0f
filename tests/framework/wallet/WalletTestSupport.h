/*
 * Provides scripted implementations of the wallet's interfaces and a rig that joins them to a real
 * wallet. The rig declares and subscribes to the completion signal as it is built, so `fired`
 * records transactions in order before any wallet exists. A test fills `initial` and `blocks`
 * first and then calls Make, which passes their current contents on.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/wallet/Wallet.h"
#include "platform/signals/SignalBus.h"

namespace WalletTesting {

struct CountingScheduler final : Orvane::Wallet::ISaveScheduler {
    int saves = 0;
    void ScheduleSave() override { ++saves; }
};

struct Block final : Orvane::Wallet::ICurrencyBlockProvider {
    Block(std::string c, bool b) : currency(std::move(c)), blocked(b) {}
    std::string currency;
    bool blocked;
    std::string Currency() const override { return currency; }
    bool IsBlocked() const override { return blocked; }
};

struct Initial final : Orvane::Wallet::IInitialValueProvider {
    Initial(std::string c, int a) : currency(std::move(c)), amount(a) {}
    std::string currency;
    int amount;
    std::string Currency() const override { return currency; }
    int Amount() const override { return amount; }
};

// A wallet over a fresh bus, with "Coin" 100 and "Life" 5 as defaults.
struct WalletRig {
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Orvane::Wallet::WalletSettings> settings = std::make_shared<Orvane::Wallet::WalletSettings>();
    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    std::vector<std::shared_ptr<Orvane::Wallet::IInitialValueProvider>> initial;
    std::vector<std::shared_ptr<Block>> blocks;
    std::vector<Orvane::Wallet::TransactionCompleted> fired;
    Engine::SignalSubscription sub;

    WalletRig() {
        bus->DeclareSignal<Orvane::Wallet::TransactionCompleted>();
        // The handler holds the rig's address, so a rig must not be copied or moved while
        // subscribed: signals would still be recorded into the original.
        sub = bus->Subscribe<Orvane::Wallet::TransactionCompleted>(
            [this](const Orvane::Wallet::TransactionCompleted& t) { fired.push_back(t); });
        settings->currenciesDefaults = {{"Coin", 100}, {"Life", 5}};
    }

    std::unique_ptr<Orvane::Wallet::Wallet> Make(
        Orvane::Wallet::WalletSaveBehaviour behaviour = Orvane::Wallet::WalletSaveBehaviour::DoNotSave) {
        settings->saveBehaviour = behaviour;
        // A vector of Block pointers does not convert to a vector of interface pointers, so the
        // elements are converted one by one. Both vectors share the same Block objects.
        std::vector<std::shared_ptr<Orvane::Wallet::ICurrencyBlockProvider>> b(blocks.begin(), blocks.end());
        return std::make_unique<Orvane::Wallet::Wallet>(
            settings, std::make_shared<Orvane::Wallet::AccountFactory>(bus), scheduler, initial, b);
    }
};

}  // namespace WalletTesting
