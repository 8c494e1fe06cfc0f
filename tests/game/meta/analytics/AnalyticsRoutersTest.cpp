/*
 * Checks which analytics events the routers log in response to level signals, field events and
 * wallet transactions. The mode tests fire signals on a bus and raise events on the current field,
 * then compare the whole event log in order, so an extra or repeated event fails as surely as a
 * lost one. The remaining two tests cover the static out-of-lives call and the shop router, both
 * on a set of three modes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/IAnalytics.h"
#include "framework/wallet/WalletTypes.h"
#include "game/field/checkers/LevelSignals.h"
#include "game/field/model/Block.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/meta/analytics/GameModeAnalyticsEventRouter.h"
#include "game/meta/analytics/ShopAnalyticsEventRouter.h"
#include "platform/sdk/DesktopBrakka.h"
#include "tests/game/meta/support/MetaModes.h"

namespace Veltro::Granulo {
namespace {

using Engine::Sdk::LoggedEvent;
using Modes::GameModeType;
using Kind = LoggedEvent::Kind;

// One object plays both sources, so the test passes it twice to the Alpha router. Its events are
// raised by hand, and the count starts above zero so that a first update can show that moves
// remain.
class CountingReviveAndMoves final : public IReviveUsedSource, public IMovesCounter {
public:
    Engine::Event<>& ReviveWasUsed() override { return revive; }
    Engine::Event<>& WasUpdated() override { return updated; }
    int CurrentMovesAmount() const override { return moves; }
    Engine::Event<> revive;
    Engine::Event<> updated;
    int moves = 3;
};

// A mode's bus with the level signals, its current field and a router of the mode.
class ModeRouter : public ::testing::Test {
protected:
    // The signals are declared before any router subscribes or any test fires them.
    ModeRouter() {
        bus->DeclareSignal<LevelStarted>();
        bus->DeclareSignal<LevelFailing>();
        bus->DeclareSignal<LevelCompleting>();
    }
    // Builds a router for the given mode, with the extra arguments after the shared ones, and
    // initializes it before returning. The caller must keep the pointer, since the router's
    // subscriptions end when it is destroyed.
    template <class Router, class... Extra>
    std::shared_ptr<Router> Make(GameModeType type, Extra... extra) {
        auto router = std::make_shared<Router>(nullptr, brakka, levels, std::make_shared<GameModeType>(type), bus,
                                               fields, extra...);
        router->Initialize();
        return router;
    }
    // Replaces the provider's field with a new one. Tests that change level call this before
    // firing LevelStarted, so the router finds the new field when the level begins.
    void NewField() {
        FieldParameters parameters;
        parameters.heightY = 16;
        parameters.widthX = 8;
        parameters.blockSize = 2;
        fields->Field = std::make_shared<Field>(parameters, pool);
    }
    // Raises the field's event directly with a throwaway block instead of filling the field up. A
    // field must have been set with NewField first.
    void RunOutOfSpace() {
        Block block(BlockFormType::O, 2, 1, pool, outside);
        fields->Field->RunOutOfSpaceForBlock.Invoke(block);
    }
    const std::vector<LoggedEvent>& Events() const { return brakka->Events(); }

    CellPool pool{256};  // outlives the fields
    Cell outside;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Testing::NumberLevels> levels = std::make_shared<Testing::NumberLevels>();
    std::shared_ptr<FieldProvider> fields = std::make_shared<FieldProvider>();
    std::shared_ptr<Engine::Sdk::BrakkaEventLog> brakka = std::make_shared<Engine::Sdk::BrakkaEventLog>();
};

TEST_F(ModeRouter, BetaReportsEveryLevelEventWithTheOffsetLevelIdAndWatchesEachFieldOnce) {
    auto router = Make<GameModeAnalyticsEventRouterBeta>(GameModeType::Beta);
    // Beta ids are the level number plus 10000, so level 7 is logged as 10007 and level 8 as
    // 10008.
    levels->current = 7;
    NewField();
    bus->Fire<LevelStarted>();
    RunOutOfSpace();
    bus->Fire<LevelFailing>();
    bus->Fire<LevelStarted>();  // the restart keeps the same field
    // The field has now seen two level starts. Had the router subscribed on each of them, this
    // call would log OOS_10007 twice; the expected list has it once here.
    RunOutOfSpace();
    levels->current = 8;
    NewField();
    bus->Fire<LevelStarted>();
    RunOutOfSpace();
    bus->Fire<LevelCompleting>();
    const std::vector<LoggedEvent> expected{
        {Kind::GameStarted, "10007"},   {Kind::Custom, "OOS_10007"}, {Kind::GameFinished, "10007", false, 0},
        {Kind::GameStarted, "10007"},   {Kind::Custom, "OOS_10007"}, {Kind::GameStarted, "10008"},
        {Kind::Custom, "OOS_10008"},    {Kind::GameFinished, "10008", true, 0},
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(ModeRouter, AlphaReportsRevivesAndRunningOutOfMovesButLeavesTheLossToItsFailingCommand) {
    auto sources = std::make_shared<CountingReviveAndMoves>();
    auto router = Make<GameModeAnalyticsEventRouterAlpha>(GameModeType::Alpha, sources, sources);
    // Alpha logs the level number without an offset, so this level appears as 4.
    levels->current = 4;
    NewField();
    bus->Fire<LevelStarted>();
    sources->updated.Invoke();  // 3 moves left
    sources->moves = 0;
    // The same update that logged nothing with 3 moves left now logs OOM_4, because the count is
    // 0.
    sources->updated.Invoke();
    sources->revive.Invoke();
    RunOutOfSpace();
    // Must log nothing for this mode. Only the direct call after it reports the loss, and a router
    // that also listened to the signal would put two GameFinished entries in the log.
    bus->Fire<LevelFailing>();
    router->OnLevelFailing();  // the failing command's call
    const std::vector<LoggedEvent> expected{
        {Kind::GameStarted, "4"},  {Kind::Custom, "OOM_4"}, {Kind::Custom, "Revive_4"},
        {Kind::Custom, "OOS_4"},   {Kind::GameFinished, "4", false, 0},
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(ModeRouter, ARouterGoneEndsItsSubscriptions) {
    auto router = Make<GameModeAnalyticsEventRouter>(GameModeType::Gamma);
    NewField();
    bus->Fire<LevelStarted>();
    // This has to be the last reference: neither the bus nor the field may keep the router alive
    // through its handlers. A signal and a field event follow, and the log must still hold only
    // the first GameStarted.
    router.reset();
    bus->Fire<LevelStarted>();
    RunOutOfSpace();
    EXPECT_EQ(Events().size(), 1u);
}

TEST(OutOfLives, SendsTheLevelIdOfTheNamedModeAndFailsForAModeNobodyHas) {
    Testing::ThreeModes modes;
    // Index 1 is Beta's level source and index 2 is Gamma's. Beta's offset turns 7 into 10007,
    // while Gamma's 3 is sent as it is.
    modes.levels[1]->current = 7;
    modes.levels[2]->current = 3;
    Engine::Sdk::BrakkaEventLog brakka;
    GameModeAnalyticsEventRouter::SendRunOutOfLivesEvent(brakka, GameModeType::Beta, *modes.controller);
    GameModeAnalyticsEventRouter::SendRunOutOfLivesEvent(brakka, GameModeType::Gamma, *modes.controller);
    EXPECT_EQ(brakka.Events(), (std::vector<LoggedEvent>{{Kind::Custom, "OOL_10007"}, {Kind::Custom, "OOL_3"}}));
    // A mode that the controller does not have raises an exception instead of sending an event
    // with a made-up id.
    EXPECT_THROW(GameModeAnalyticsEventRouter::SendRunOutOfLivesEvent(brakka, GameModeType::None, *modes.controller),
                 std::out_of_range);
}

TEST(ShopRouter, PurchasesAndRewardedLivesBecomeEvents) {
    Testing::ThreeModes modes;
    modes.bus->DeclareSignal<Orvane::Wallet::TransactionCompleted>();
    modes.Enter(GameModeType::Beta, 7);
    auto brakka = std::make_shared<Engine::Sdk::BrakkaEventLog>();
    ShopAnalyticsEventRouter router(modes.bus, modes.controller, brakka);
    router.Initialize();
    struct Case {
        std::string currency;
        double amount;
        std::string info;
    };
    // Six transactions go in and three events come out. The first and third are both 100 coins and
    // differ only in the info text, so currency and amount alone do not decide. The survey coin
    // and the negative amount spent on a life log nothing either.
    const Case cases[] = {
        {"Coin", 100, "Purchased: Coin_100"}, {"Coin", 1500, "Purchased: Coin_1500"},
        {"Coin", 100, "Purchased: revive"},   {"Life", 1, "Life_RV"},
        {"Coin", 5, "Survey"},                {"Coin", -30, "Bought Life"},
    };
    for (const Case& c : cases) {
        Orvane::Wallet::TransactionCompleted signal;
        signal.Currency = c.currency;
        signal.Transaction.Info = c.info;
        signal.Transaction.Amount = c.amount;
        modes.bus->Fire(signal);
    }
    // Amounts from the thousands are shortened, so 1500 becomes 1.50k. The life event carries the
    // plain level 7, without the offset that Beta's level events have.
    EXPECT_EQ(brakka->Events(), (std::vector<LoggedEvent>{{Kind::Custom, "Coins_100"},
                                                          {Kind::Custom, "Coins_1.50k"},
                                                          {Kind::Custom, "BuyLifeRV_7"}}));
}

}  // namespace
}  // namespace Veltro::Granulo
