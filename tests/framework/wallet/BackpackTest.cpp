/*
 * Checks the backpack, a staging area for money in front of a wallet. Adding and spending change
 * the stage alone and announce the new staged amount; Refresh empties the stage and, when told to,
 * pays it into the wallet. Each test watches both sides: the backpack's own updates and the
 * transactions fired by the wallet.
 */
#include "framework/wallet/Backpack.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/framework/wallet/WalletTestSupport.h"

namespace {

using Orvane::Currencies::Amount;
using Orvane::Currencies::Money;
using Orvane::Wallet::Backpack;

class BackpackTest : public ::testing::Test {
protected:
    BackpackTest() {
        // Opens the accounts from the rig's defaults; the later checks count on 100 coins.
        wallet->PrepareInitial();
        updated = backpack.OnUpdate().Subscribe([this](const Money& m) { updates.push_back(m); });
    }

    WalletTesting::WalletRig rig;
    std::shared_ptr<Orvane::Wallet::Wallet> wallet{rig.Make()};
    Backpack backpack{wallet};
    // Declared before the subscription, so the vector outlives the handler that writes to it.
    std::vector<Money> updates;
    Engine::EventSubscription updated;
};

TEST_F(BackpackTest, StagesMoneyWithoutTouchingTheWallet) {
    backpack.Add(Money("Coin", 30));
    backpack.Add(Money("Coin", 12));
    EXPECT_EQ(backpack.GetAmountOf("Coin"), Amount(42));
    EXPECT_TRUE(backpack.HasAmountOf(Money("Coin", 42)));
    EXPECT_FALSE(backpack.HasAmountOf(Money("Coin", 43)));
    EXPECT_EQ(wallet->GetAmountOf("Coin"), Amount(100));
    EXPECT_TRUE(rig.fired.empty());
    // Updates carry the staged total, not the amount added: 30, then 30 + 12 = 42.
    EXPECT_EQ(updates, (std::vector<Money>{Money("Coin", 30), Money("Coin", 42)}));

    // A spend beyond the stage is refused silently; one within it announces the rest.
    EXPECT_FALSE(backpack.TrySpend(Money("Coin", 50)));
    EXPECT_TRUE(backpack.TrySpend(Money("Coin", 42)));
    EXPECT_EQ(updates.back(), Money("Coin", 0));
    EXPECT_EQ(updates.size(), 3u);
}

TEST_F(BackpackTest, AskingForAnUnstagedCurrencyEntersItAtZero) {
    backpack.Add(Money("Life", 1));
    EXPECT_EQ(backpack.GetAmountOf("Coin"), Amount(0));
    EXPECT_EQ(backpack.GetContent(), (std::vector<Money>{Money("Life", 1), Money("Coin", 0)}));
}

TEST_F(BackpackTest, RefreshEmptiesTheStageAndAppliesItOnlyWhenAsked) {
    backpack.Add(Money("Coin", 7));
    backpack.Add(Money("Life", 2));
    updates.clear();

    EXPECT_EQ(backpack.Refresh(false), (std::vector<Money>{Money("Coin", 7), Money("Life", 2)}));
    EXPECT_TRUE(backpack.GetContent().empty());
    EXPECT_EQ(wallet->GetAmountOf("Coin"), Amount(100));
    EXPECT_TRUE(updates.empty());

    backpack.Add(Money("Coin", 7));
    backpack.Add(Money("Life", 2));
    // The two Add calls have announced themselves, so clearing leaves only what Refresh sends.
    updates.clear();
    EXPECT_EQ(backpack.Refresh(true).size(), 2u);
    EXPECT_TRUE(backpack.GetContent().empty());
    EXPECT_EQ(wallet->GetAmountOf("Coin"), Amount(107));
    EXPECT_EQ(wallet->GetAmountOf("Life"), Amount(7));
    ASSERT_EQ(rig.fired.size(), 2u);
    EXPECT_EQ(rig.fired[0].Transaction.Info, "Backpack");
    // Applying announces zero for each emptied currency, whereas discarding above announced
    // nothing.
    EXPECT_EQ(updates, (std::vector<Money>{Money("Coin", 0), Money("Life", 0)}));
}

}  // namespace
