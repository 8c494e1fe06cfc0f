/*
 * Pins down the wallet's rules: what a transaction reports, when a spend is refused, when a save
 * is requested, and how balances pass through saving and loading. WalletRig supplies the settings,
 * initial values, blocks and a counting scheduler, and collects the fired transactions; tests
 * adjust it before calling Make. Accounts then come from PrepareInitial on a first start or from
 * Deserialize on a load, and both consult the defaults, the initial values and the blocks. Closing
 * tests check the account's own guard, the shipped settings and the exact text of a save.
 */
#include "framework/wallet/Wallet.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/settings/Settings.h"
#include <nlohmann/json.hpp>
#include "tests/framework/wallet/WalletTestSupport.h"

namespace {

using Orvane::Currencies::Amount;
using Orvane::Currencies::Money;
using Orvane::Wallet::AccountSave;
using Orvane::Wallet::TransactionType;
using Orvane::Wallet::WalletSave;
using Orvane::Wallet::WalletSaveBehaviour;
using WalletTesting::Block;
using WalletTesting::Initial;
using WalletTesting::WalletRig;

// Keeps the order of the save, so that comparisons cover the order of accounts as well as their
// presence.
std::vector<std::string> Currencies(const WalletSave& save) {
    std::vector<std::string> out;
    for (const auto& a : save.Accounts) out.push_back(a.Currency);
    return out;
}

TEST(Wallet, AddAndSpendFireTheirPayloads) {
    WalletRig rig;
    auto wallet = rig.Make();
    wallet->PrepareInitial();

    wallet->Add(Money("Coin", 20), "LevelReward");
    ASSERT_EQ(rig.fired.size(), 1u);
    EXPECT_EQ(rig.fired[0].Currency, "Coin");
    // Value is the balance after the transaction: 100 + 20 = 120.
    EXPECT_EQ(rig.fired[0].Value, Amount(120));
    EXPECT_EQ(rig.fired[0].TotalSpent, Amount(0));
    EXPECT_EQ(rig.fired[0].Transaction.Info, "LevelReward");
    EXPECT_EQ(rig.fired[0].Transaction.Type, TransactionType::Received);
    EXPECT_EQ(rig.fired[0].Transaction.Amount, Amount(20));

    EXPECT_TRUE(wallet->TrySpend(Money("Coin", 5), "Shop"));
    ASSERT_EQ(rig.fired.size(), 2u);
    EXPECT_EQ(rig.fired[1].Value, Amount(115));
    EXPECT_EQ(rig.fired[1].TotalSpent, Amount(5));
    EXPECT_EQ(rig.fired[1].Transaction.Type, TransactionType::Spend);
    // The transaction amount is signed, so a spend of 5 reads -5, while TotalSpent grows by a
    // positive 5.
    EXPECT_EQ(rig.fired[1].Transaction.Amount, Amount(-5));
    EXPECT_EQ(wallet->GetAccount("Coin")->Spent(), Amount(5));

    // A negative add lowers the balance without counting as spent.
    wallet->Add(Money("Coin", -15), "Fix");
    EXPECT_EQ(wallet->GetAmountOf("Coin"), Amount(100));
    EXPECT_EQ(wallet->GetAccount("Coin")->Spent(), Amount(5));
}

TEST(Wallet, SpendingUpToTheBalance) {
    WalletRig rig;
    auto wallet = rig.Make();
    wallet->PrepareInitial();

    EXPECT_TRUE(wallet->CanSpend(Money("Life", 5)));
    EXPECT_TRUE(wallet->HasAmountOf(Money("Life", 5)));
    // The limit is inclusive and fractions count: 5 of 5 is allowed, 5.5 is not.
    EXPECT_FALSE(wallet->CanSpend(Money("Life", 5.5)));
    EXPECT_FALSE(wallet->HasAmountOf(Money("Life", 5.5)));

    EXPECT_FALSE(wallet->TrySpend(Money("Life", 5.5), "Spent life"));
    EXPECT_TRUE(rig.fired.empty());
    EXPECT_EQ(wallet->GetAmountOf("Life"), Amount(5));

    EXPECT_TRUE(wallet->TrySpend(Money("Life", 5), "Spent life"));
    EXPECT_EQ(wallet->GetAmountOf("Life"), Amount(0));
    EXPECT_FALSE(wallet->CanSpend(Money("Life", 1)));
}

TEST(Wallet, CurrencyWithoutAccount) {
    WalletRig rig;
    // Under this policy a wrongly accepted change would ask for a save, which makes the zero count
    // below meaningful.
    auto wallet = rig.Make(WalletSaveBehaviour::AlwaysSave);
    wallet->PrepareInitial();

    EXPECT_EQ(wallet->GetAmountOf("Survival"), Amount(0));
    EXPECT_TRUE(wallet->HasAmountOf(Money("Survival", 0)));
    EXPECT_FALSE(wallet->CanSpend(Money("Survival", 1)));
    // A currency without an account reads as zero but has a null account, so callers must test the
    // pointer. The reads above have not opened one either.
    EXPECT_EQ(wallet->GetAccount("Survival"), nullptr);

    // A refused spend creates no account and asks for no save.
    EXPECT_FALSE(wallet->TrySpend(Money("Survival", 1), "Survival"));
    EXPECT_EQ(wallet->GetAccount("Survival"), nullptr);
    EXPECT_EQ(Currencies(wallet->Serialize()), (std::vector<std::string>{"Coin", "Life"}));
    EXPECT_EQ(rig.scheduler->saves, 0);

    wallet->Add(Money("Survival", 2), "Survival");
    EXPECT_EQ(Currencies(wallet->Serialize()), (std::vector<std::string>{"Coin", "Life", "Survival"}));
}

TEST(Wallet, SavePolicies) {
    // The three numbers are running totals after each step, not saves per step. AlwaysSave gives
    // 1, 2, 2: the refused spend adds none.
    struct Case {
        WalletSaveBehaviour behaviour;
        int afterAdd, afterSpend, afterRefusedSpend;
    };
    const Case cases[] = {
        {WalletSaveBehaviour::DoNotSave, 0, 0, 0},
        {WalletSaveBehaviour::SaveOnlyAfterSpent, 0, 1, 1},
        {WalletSaveBehaviour::AlwaysSave, 1, 2, 2},
    };
    for (const auto& c : cases) {
        // A fresh rig for each case starts the save count at zero. PrepareInitial adds nothing to
        // it, as AlwaysSave reaches only 1 after the first Add.
        WalletRig rig;
        auto wallet = rig.Make(c.behaviour);
        EXPECT_EQ(wallet->SaveLogic(), c.behaviour);
        wallet->PrepareInitial();
        wallet->Add(Money("Coin", 1), "a");
        EXPECT_EQ(rig.scheduler->saves, c.afterAdd) << static_cast<int>(c.behaviour);
        EXPECT_TRUE(wallet->TrySpend(Money("Coin", 1), "b"));
        EXPECT_EQ(rig.scheduler->saves, c.afterSpend) << static_cast<int>(c.behaviour);
        EXPECT_FALSE(wallet->TrySpend(Money("Coin", 1000), "c"));
        EXPECT_EQ(rig.scheduler->saves, c.afterRefusedSpend) << static_cast<int>(c.behaviour);
    }
    // The policy can change at run time.
    WalletRig rig;
    auto wallet = rig.Make(WalletSaveBehaviour::DoNotSave);
    wallet->SetSaveLogic(WalletSaveBehaviour::AlwaysSave);
    wallet->Add(Money("Coin", 1), "a");
    EXPECT_EQ(rig.scheduler->saves, 1);
}

TEST(Wallet, FirstStartFromDefaultsAndInitialValues) {
    WalletRig rig;
    rig.initial = {std::make_shared<Initial>("Coin", 50), std::make_shared<Initial>("Life", 1)};
    rig.blocks = {std::make_shared<Block>("Life", true)};
    auto wallet = rig.Make();
    wallet->PrepareInitial();
    // Default and initial value add up: 100 + 50 = 150. Life has both as well, but its block keeps
    // the account from being opened, and none of this fires a transaction.
    EXPECT_EQ(wallet->GetAmountOf("Coin"), Amount(150));
    EXPECT_EQ(wallet->GetAccount("Life"), nullptr);
    EXPECT_TRUE(rig.fired.empty());
}

TEST(Wallet, InitialValueWithoutDefaultStillCounts) {
    WalletRig rig;
    rig.initial = {std::make_shared<Initial>("Survival", 3)};
    auto wallet = rig.Make();
    auto quiet = Engine::Log::Listen([](Engine::LogLevel, std::string_view) {});
    wallet->PrepareInitial();
    EXPECT_EQ(wallet->GetAmountOf("Survival"), Amount(3));
    wallet->Deserialize(WalletSave({{"Coin", 7, 0}}));
    // The loaded save lacks this currency, so it is set up anew from its initial value. It gives 3
    // and not 6: the earlier balance is not carried into the load.
    EXPECT_EQ(wallet->GetAmountOf("Survival"), Amount(3));
}

TEST(Wallet, LoadAddsMissingCurrenciesOnly) {
    WalletRig rig;
    rig.initial = {std::make_shared<Initial>("Coin", 50), std::make_shared<Initial>("Life", 2)};
    auto wallet = rig.Make();
    // The record holds currency, balance and total spent, in that order.
    wallet->Deserialize(WalletSave({{"Coin", 7, 3}}));
    EXPECT_EQ(wallet->GetAmountOf("Coin"), Amount(7));  // saved: no initial value again
    EXPECT_EQ(wallet->GetAccount("Coin")->Spent(), Amount(3));
    EXPECT_EQ(wallet->GetAmountOf("Life"), Amount(7));  // missing: default 5 + 2
    // A later duplicate replaces an earlier one.
    wallet->Deserialize(WalletSave({{"Coin", 7, 0}, {"Coin", 9, 0}}));
    EXPECT_EQ(wallet->GetAmountOf("Coin"), Amount(9));
}

TEST(Wallet, BlockedCurrencyKeepsItsSavedBalanceHidden) {
    WalletRig rig;
    // Kept in a variable because the test lifts the block later through the same shared object.
    auto block = std::make_shared<Block>("Life", true);
    rig.blocks = {block};
    auto wallet = rig.Make();

    wallet->Deserialize(WalletSave({{"Coin", 40, 0}, {"Life", 3, 2}}));
    EXPECT_EQ(wallet->GetAccount("Life"), nullptr);
    EXPECT_EQ(wallet->GetAmountOf("Life"), Amount(0));
    EXPECT_FALSE(wallet->CanSpend(Money("Life", 1)));

    // Saved and loaded again while blocked: still there, still hidden.
    const WalletSave saved = wallet->Serialize();
    ASSERT_EQ(Currencies(saved), (std::vector<std::string>{"Coin", "Life"}));
    // Hidden from every query above, the balance and its spent total still go into the save.
    // Leaving them out would lose the player's money on the next load.
    EXPECT_DOUBLE_EQ(saved.Accounts[1].Amount, 3);
    EXPECT_DOUBLE_EQ(saved.Accounts[1].Spent, 2);
    wallet->Deserialize(saved);
    EXPECT_EQ(wallet->GetAmountOf("Life"), Amount(0));

    // Unblocked: the saved balance comes back instead of the default.
    block->blocked = false;
    wallet->Deserialize(wallet->Serialize());
    // The 3 can only come from the balance held aside; starting over from the default would give
    // 5.
    EXPECT_EQ(wallet->GetAmountOf("Life"), Amount(3));
    EXPECT_EQ(wallet->GetAccount("Life")->Spent(), Amount(2));
}

TEST(Wallet, AddingToABlockedCurrencyLogsAndAdds) {
    WalletRig rig;
    // The second block exists but is not active, so adding Life must log nothing. That is why one
    // error is expected from two adds.
    rig.blocks = {std::make_shared<Block>("Coin", true), std::make_shared<Block>("Life", false)};
    auto wallet = rig.Make();
    wallet->Deserialize(WalletSave({{"Coin", 40, 0}}));
    std::vector<std::string> errors;
    auto sub = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    wallet->Add(Money("Coin", 1500), "LevelReward");
    wallet->Add(Money("Life", 1), "Life_RV");
    ASSERT_EQ(errors.size(), 1u);
    // The message quotes the amount being added, 1.50k, and not the resulting balance.
    EXPECT_EQ(errors[0], "Adding currency Coin: 1.50k which is blocked. LevelReward");
    // The held-aside balance carries on: adding while blocked loses nothing.
    EXPECT_EQ(wallet->GetAmountOf("Coin"), Amount(1540));
    const WalletSave saved = wallet->Serialize();
    // Life now comes first: loading opened its account, while Coin got one only through the later
    // Add.
    ASSERT_EQ(Currencies(saved), (std::vector<std::string>{"Life", "Coin"}));
    EXPECT_DOUBLE_EQ(saved.Accounts[1].Amount, 1540);
}

TEST(Account, RefusesMoneyOfAnotherCurrency) {
    Orvane::Wallet::Account account("Coin", 3, nullptr);
    // Caught by hand because the message is checked too; FAIL covers the case where nothing is
    // thrown.
    try {
        account.Add(Money("Life", 1), "x");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't operate with currency: Life: 1. Account currency: Coin");
    }
    // The refused add left the balance at 3, so exactly 3 can be spent and 3.01 cannot.
    EXPECT_TRUE(account.CanSpent(3));
    EXPECT_FALSE(account.CanSpent(3.01));
}

}  // namespace

namespace {

TEST(WalletAssets, SettingsLoadFromTheAssets) {
    const auto settings = Engine::LoadSettings<Orvane::Wallet::WalletSettings>("Settings");
    EXPECT_EQ(settings.saveBehaviour, WalletSaveBehaviour::AlwaysSave);
    ASSERT_EQ(settings.currenciesDefaults.size(), 3u);
    // Checked by position, so reordering the currencies in the settings asset would break this
    // test.
    EXPECT_EQ(settings.currenciesDefaults[1].currency, "Life");
    EXPECT_EQ(settings.currenciesDefaults[1].amount, 5);
}

}  // namespace

namespace {

TEST(WalletSaveRecord, WritesTheSaveFileKeys) {
    Orvane::Saves::Tree tree = Orvane::Saves::Tree::object();
    WalletSave({{"Life", 3, 2}}).WriteTo(tree);
    // The whole text is compared, so key names, their order and the number format are all fixed.
    // Currency stands before Amount, which is the order of writing and not of the alphabet, and
    // whole amounts are written as 3.0.
    EXPECT_EQ(tree.dump(), R"({"Accounts":[{"Currency":"Life","Amount":3.0,"Spent":2.0}]})");
}

}  // namespace
