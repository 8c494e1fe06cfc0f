/*
 * Turns elapsed time into lives. Each frame the routine compares the clock with the saved refill
 * moment, moves that moment on by whole periods and adds the lives that fit under the cap. A
 * wallet transaction can also reset the moment, so the saved time is shared by both paths, and
 * each schedules a save after changing it. Initialize has to run before either path is active.
 */
#include "game/modes/lives/LifeTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/currencies/Money.h"
#include "platform/clock/Clock.h"

namespace Veltro::Granulo {

using Orvane::Currencies::Currencies;
using Orvane::Currencies::Money;
using Orvane::Wallet::TransactionCompleted;
using Orvane::Wallet::TransactionType;

LifeTimer::LifeTimer(std::shared_ptr<Engine::SignalBus> signalBus,
                     std::shared_ptr<Orvane::Wallet::ISaveScheduler> saveScheduler,
                     std::shared_ptr<LifeTimerSave> lifeTimerSave, std::shared_ptr<Orvane::Wallet::IWallet> wallet,
                     std::shared_ptr<LifeSettings> lifeSettings,
                     std::shared_ptr<Orvane::Utils::ICoroutineProvider> routines, std::shared_ptr<Engine::IClock> clock)
    : signalBus_(std::move(signalBus)),
      saveScheduler_(std::move(saveScheduler)),
      lifeTimerSave_(std::move(lifeTimerSave)),
      wallet_(std::move(wallet)),
      lifeSettings_(std::move(lifeSettings)),
      routines_(std::move(routines)),
      clock_(clock ? std::move(clock) : std::make_shared<Engine::SystemClock>()) {}

LifeTimer::~LifeTimer() = default;

void LifeTimer::Initialize() {
    transactions_ = signalBus_->Subscribe<TransactionCompleted>(
        [this](const TransactionCompleted& t) { OnTransactionCompleted(t); });
    // A repeated Initialize replaces the subscription but must not start a second refill loop.
    if (started_) return;
    started_ = true;
    routines_->StartCoroutine(RefillEveryFrame(alive_));
}

// The weak pointer is held by the coroutine itself, so the loop can test it without touching a
// timer that is already destroyed.
Engine::Routine LifeTimer::RefillEveryFrame(std::weak_ptr<const bool> alive) {
    while (!alive.expired()) {
        TryApplyLives();
        co_yield Engine::WaitForNextFrame{};
    }
}

LifeTimer::Clock::duration LifeTimer::Period() const {
    return std::chrono::seconds(lifeSettings_->secondsAmountForRefill);
}

LifeTimer::Clock::duration LifeTimer::GetTimeDelta() const {
    return clock_->UtcNow() - lifeTimerSave_->LastTimeGettingMoreLives;
}

LifeTimer::Clock::duration LifeTimer::TimeLeftUntilNewLife() const {
    // A frame may read it before this frame's refill has moved the clock on.
    return std::max(Period() - GetTimeDelta(), Clock::duration::zero());
}

void LifeTimer::TryApplyLives() {
    const auto period = Period();
    // A zero or negative period would break the division below, so it turns refilling off.
    if (period <= Clock::duration::zero()) return;
    const float quotient = static_cast<float>(std::chrono::duration<double>(GetTimeDelta()).count()) /
                           static_cast<float>(std::chrono::duration<double>(period).count());
    const float periods = std::floor(quotient);
    // A clock in the future gives a negative count: nothing until real time passes it.
    if (!(periods > 0.0f)) return;
    std::int64_t n = static_cast<std::int64_t>(periods);
    // Only whole periods are consumed: with 1800 seconds per life and 4000 elapsed, the moment
    // moves on by 3600 and the other 400 count towards the next life. This happens at the cap too,
    // so time spent full isn't stored up.
    lifeTimerSave_->LastTimeGettingMoreLives += n * period;

    const std::int64_t lives = Orvane::Currencies::ToInt(wallet_->GetAmountOf(Currencies::Life));
    const std::int64_t cap = lifeSettings_->maxLivesWithRefillAmount;
    // With a cap of 5, 4 lives and 2 periods, one life is added. At or above the cap the result is
    // zero or negative and nothing is added.
    if (n + lives > cap) n = cap - lives;
    if (n > 0) wallet_->Add(Money(Currencies::Life, static_cast<double>(n)), "Timer refill");
    saveScheduler_->ScheduleSave();
}

void LifeTimer::OnTransactionCompleted(const TransactionCompleted& t) {
    if (t.Currency != Currencies::Life || t.Transaction.Type != TransactionType::Spend) return;
    const double before = t.Value.value - t.Transaction.Amount.value;
    // A value of 4 and an amount of -1 give 5 before the spend, which matches the default cap.
    // Spending from any other balance leaves the running period alone.
    if (before != static_cast<double>(lifeSettings_->maxLivesWithRefillAmount)) return;
    lifeTimerSave_->LastTimeGettingMoreLives = clock_->UtcNow();
    saveScheduler_->ScheduleSave();
}

}  // namespace Veltro::Granulo
