/*
 * Checks the timer that grants one life per period up to a cap, during play, across a restart and
 * when the device clock jumps. Its progress rests on one saved time that moves forward by whole
 * periods, so leftover seconds count towards the next life. Refills happen as the timer starts or
 * when a frame runs, which is why tests advance the clock first and then run frames.
 */
#include "game/modes/lives/LifeTimer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/modes/lives/LifeChecker.h"
#include "game/modes/lives/LivesInstaller.h"
#include "tests/game/modes/lives/LivesTestSupport.h"

namespace {

using namespace LivesTesting;
using Orvane::Wallet::TransactionType;
using Veltro::Granulo::LifeTimerSave;

constexpr std::chrono::seconds Period{1800};

using LifeTimerTest = LivesFixture;

TEST_F(LifeTimerTest, RefillsOneLifePerPeriodUpToTheCapWhileRunning) {
    StartFresh(2);
    clock->Advance(1799s);
    app->RunFrames(3);
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(scheduler->saves, 0) << "nothing due, nothing saved";

    clock->Advance(1s);
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 3);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Transaction.Info, "Timer refill");
    EXPECT_EQ(fired[0].Transaction.Type, TransactionType::Received);
    EXPECT_EQ(fired[0].Transaction.Amount, 1);
    EXPECT_EQ(Moved(), Period);
    EXPECT_EQ(scheduler->saves, 1) << "a refill schedules a save";

    // Two periods are due at once and arrive as a single transaction, taking 3 lives to 5. The
    // extra 10 s stay on the clock, which is why 1800 - 10 = 1790 s are left at the end.
    clock->Advance(2 * Period + 10s);
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Moved(), 3 * Period);

    clock->Advance(Period);
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 5) << "the cap holds";
    // No life was added at the cap, so there is no new transaction, yet the saved time moved and
    // that alone schedules a save.
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(Moved(), 4 * Period) << "the clock keeps moving at the cap";
    EXPECT_EQ(scheduler->saves, 3);
    EXPECT_DOUBLE_EQ(SecondsLeft(), 1790.0);
}

TEST_F(LifeTimerTest, RestartAppliesThePeriodsDueSinceTheSavedClock) {
    struct Case {
        int lives;
        std::chrono::seconds away;
        int expectedLives;
        int periodsMoved;
    };
    // Three hours hold 6 periods, but 2 lives can only rise by 3. In the second case 4200 s hold 2
    // periods, and the 600 s left over make the next life due in 1200 s.
    const Case cases[] = {
        {2, 3h, 5, 6},            // three due lives fill up to the cap
        {1, 1h + 10min, 3, 2},    // the 10 minutes left over keep counting
        {7, 1h, 7, 2},            // above the cap: nothing added, the clock still moves
        {0, 29min, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        // The previous case moved the clock forward, so it goes back to the common start before
        // fresh state is made.
        clock->SetUtcNow(start);
        StartFresh(c.lives);
        const Orvane::Wallet::WalletSave walletRecord = wallet->Serialize();
        Orvane::Saves::Tree saved;
        save->WriteTo(saved);
        // The old timer goes before the clock moves, as when the game is closed, so the new one
        // alone handles the time away. Wallet and save must both be restored before StartTimer,
        // because the due lives are applied there.
        timer.reset();

        clock->Advance(c.away);
        wallet = MakeWallet();
        wallet->Deserialize(walletRecord);
        save = MakeSave();
        auto read = Orvane::Saves::RecordTypeOf<LifeTimerSave>().read(saved);
        save->Deserialize(dynamic_cast<const LifeTimerSave&>(*read));
        StartTimer();

        EXPECT_EQ(Lives(), c.expectedLives) << "applied as the timer starts";
        EXPECT_EQ(Moved(), c.periodsMoved * Period);
        EXPECT_EQ(timer->TimeLeftUntilNewLife(), Period - (c.away - c.periodsMoved * Period));
    }
}

TEST_F(LifeTimerTest, SpendingFromFullRestartsTheClockAndSchedulesASave) {
    StartFresh(5);
    clock->Advance(1000s);
    app->RunFrames(1);
    // Time spent at the cap earns nothing: the 1000 s already passed are dropped and the count
    // starts at the spend.
    ASSERT_TRUE(wallet->TrySpend(Money("Life", 1), "Spent life"));
    EXPECT_EQ(Moved(), 1000s);
    EXPECT_EQ(scheduler->saves, 1);
    EXPECT_EQ(timer->TimeLeftUntilNewLife(), Period) << "a full period from the spend";

    clock->Advance(600s);
    ASSERT_TRUE(wallet->TrySpend(Money("Life", 1), "Spent life"));
    wallet->Add(Money("Life", 1), "Life_RV");
    EXPECT_EQ(Moved(), 1000s) << "a spend below the cap and a gain leave the clock running";
    EXPECT_EQ(scheduler->saves, 1);

    // The second spend did not restart the count, so the life is due at 1000 + 1800 = 2800 s. This
    // step reaches 1000 + 600 + 1199 = 2799 s, one second short.
    clock->Advance(1199s);
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 4);
    clock->Advance(1s);
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 5);
}

TEST_F(LifeTimerTest, ClockMovedBackCreatesNoLivesAndNoNegativeTime) {
    StartFresh(2);
    clock->Advance(-2h);
    app->RunFrames(5);
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(Moved(), 0s);
    EXPECT_EQ(scheduler->saves, 0);
    EXPECT_EQ(timer->TimeLeftUntilNewLife(), Period + 2h) << "waits for the real time to pass the clock";

    // Brings the clock back past the start to 1799 s, so the life is still one second away, as if
    // the jump back had not happened.
    clock->Advance(2h + 1799s);
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 2);
    clock->Advance(1s);
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 3);

    // Read between a jump and the next refill check.
    clock->Advance(2h);
    EXPECT_EQ(timer->TimeLeftUntilNewLife(), std::chrono::system_clock::duration::zero());
    // Two hours are four periods, but the cap lets only two of those lives in. Until this frame
    // runs, the overdue time reads as zero rather than negative.
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 5);
}

TEST_F(LifeTimerTest, InstallerBindsTheSharedLivesServices) {
    wallet = MakeWallet();
    wallet->PrepareInitial();
    Engine::Di::Container c("Parent");
    c.Bind<Engine::SignalBus>().FromInstance(bus);
    c.Bind<Orvane::Wallet::ISaveScheduler>().FromInstance(std::shared_ptr<Orvane::Wallet::ISaveScheduler>(scheduler));
    c.Bind<Orvane::Wallet::IWallet>().FromInstance(std::shared_ptr<Orvane::Wallet::IWallet>(wallet));
    c.Bind<Orvane::Utils::ICoroutineProvider>().FromInstance(routines);
    c.Bind<Orvane::Saves::ISaveablesRegistry>().FromInstance(
        std::shared_ptr<Orvane::Saves::ISaveablesRegistry>(registry));
    c.Bind<Engine::IClock>().FromInstance(std::shared_ptr<Engine::IClock>(clock));
    c.Install<Veltro::Granulo::LivesInstaller>();
    // Creates the eagerly bound objects, so the save is expected in the registry right afterwards.
    c.ResolveRoots();

    auto lifeSave = c.Resolve<LifeTimerSave>();
    ASSERT_EQ(registry->Saveables().size(), 1u);
    EXPECT_EQ(registry->Saveables()[0]->SaveId(), "LifeTimer");
    // Moving the clock between construction and PrepareInitial shows that the starting time is
    // read in that call and not when the save is built.
    clock->Advance(5s);
    lifeSave->PrepareInitial();
    EXPECT_EQ(lifeSave->LastTimeGettingMoreLives, start + 5s) << "a new player's clock starts now";
    EXPECT_EQ(c.Resolve<Veltro::Granulo::LifeSettings>()->secondsAmountForRefill, 1800);
    EXPECT_NE(c.Resolve<Veltro::Granulo::LifeChecker>(), nullptr);

    c.Initialize();
    // Spending 3 of the 5 lives leaves 2, and one period brings the count to 3.
    ASSERT_TRUE(wallet->TrySpend(Money("Life", 3), "Spent life"));
    clock->Advance(Period);
    app->RunFrames(1);
    EXPECT_EQ(Lives(), 3) << "the eager timer refills once initialised";
}

}  // namespace
