#pragma once
#include <chrono>
#include <memory>
#include <tuple>

#include "framework/utils/CoroutineProvider.h"
#include "framework/wallet/IWallet.h"
#include "game/modes/lives/LifeSettings.h"
#include "game/modes/lives/LifeTimerSave.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"
#include "platform/engine/Routine.h"
#include "platform/signals/SignalBus.h"

namespace Engine {
class IClock;
}

namespace Veltro::Granulo {

// Adds one "Life" per period up to the cap, checked every frame; restarts the period
// when a life is spent from full lives.
class LifeTimer final : public Engine::Di::IInitializable {
public:
    using Clock = std::chrono::system_clock;
    using Contracts = std::tuple<>;
    using Inject = Engine::Di::Deps<Engine::SignalBus, Orvane::Wallet::ISaveScheduler, LifeTimerSave,
                                    Orvane::Wallet::IWallet, LifeSettings, Orvane::Utils::ICoroutineProvider,
                                    Engine::Di::Optional<Engine::IClock>>;

    LifeTimer(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<Orvane::Wallet::ISaveScheduler> saveScheduler,
              std::shared_ptr<LifeTimerSave> lifeTimerSave, std::shared_ptr<Orvane::Wallet::IWallet> wallet,
              std::shared_ptr<LifeSettings> lifeSettings, std::shared_ptr<Orvane::Utils::ICoroutineProvider> routines,
              std::shared_ptr<Engine::IClock> clock);  // null: the system clock
    ~LifeTimer() override;
    LifeTimer(const LifeTimer&) = delete;
    LifeTimer& operator=(const LifeTimer&) = delete;

    // Subscribes to TransactionCompleted and starts the refill routine.
    void Initialize() override;

    // Never below zero; above the period while the clock is in the future.
    Clock::duration TimeLeftUntilNewLife() const;
    // UTC now minus the refill clock.
    Clock::duration GetTimeDelta() const;

    // One refill check.
    void TryApplyLives();

private:
    // Ends once the timer is gone.
    Engine::Routine RefillEveryFrame(std::weak_ptr<const bool> alive);
    void OnTransactionCompleted(const Orvane::Wallet::TransactionCompleted& t);
    Clock::duration Period() const;

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Orvane::Wallet::ISaveScheduler> saveScheduler_;
    std::shared_ptr<LifeTimerSave> lifeTimerSave_;
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<LifeSettings> lifeSettings_;
    std::shared_ptr<Orvane::Utils::ICoroutineProvider> routines_;
    std::shared_ptr<Engine::IClock> clock_;
    Engine::SignalSubscription transactions_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    bool started_ = false;
};

}  // namespace Veltro::Granulo
