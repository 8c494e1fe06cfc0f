/*
 * Drives one line of the wallet's debug panel: a typed amount that can be added to or taken from a
 * currency, with the balance beside it. The typed amount is kept in the preferences under the
 * line's key, and the money goes through the real wallet, whose transactions refresh the balance
 * label. The fixture builds the object tree by hand, and the tests then act as the user would by
 * ending an edit and calling Add or Retrieve.
 */
#include "framework/wallet/WalletDebug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/debug_panel/DebugWidgets.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/MemoryFileSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "tests/framework/wallet/WalletTestSupport.h"

namespace {

using Orvane::DebugPanel::DebugInputField;
using namespace Orvane::Wallet;

// One "Coin" line over a wallet of 100 coins, its field and balance label wired.
class CurrencyDebugLineTest : public ::testing::Test {
protected:
    CurrencyDebugLineTest() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Test");
        wallet = rig.Make();
        wallet->PrepareInitial();
    }
    ~CurrencyDebugLineTest() override {
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // Builds the line with its balance and field as child objects, and also fills the fixture's
    // field and balanceText. The scene objects own all of these, so the pointers are good only
    // until the app is reset.
    CurrencyDebugLine& MakeLine() {
        auto& object = Engine::GameObject::Create("Line");
        auto& line = object.AddComponent<CurrencyDebugLine>();
        line.Construct(wallet, rig.scheduler, preferences);
        auto& balance = Engine::GameObject::Create("Balance", &object.transform());
        auto& indicator = balance.AddComponent<DebugCurrencyIndicator>();
        indicator.Construct(rig.bus, wallet);
        indicator.counter = &balance.AddComponent<Engine::Ui::Text>();
        line.currencyIndicator = &indicator;
        auto& fieldObject = Engine::GameObject::Create("Field", &object.transform());
        field = &fieldObject.AddComponent<DebugInputField>();
        line.field = field;
        // Comes after the wiring because it reaches both children: the indicator is given no
        // currency here, yet later shows "Coin". The frame that follows lets the label pick up the
        // opening balance.
        line.Init("Coin");
        app->RunFrames(1);
        balanceText = indicator.counter.Get();
        return line;
    }

    WalletTesting::WalletRig rig;
    std::shared_ptr<Wallet> wallet;
    Engine::MemoryFileSystem files;
    std::shared_ptr<Engine::IPreferences> preferences = std::make_shared<Engine::FilePreferences>(files, "data");
    std::unique_ptr<Engine::App> app;
    DebugInputField* field = nullptr;
    Engine::Ui::Text* balanceText = nullptr;
};

TEST_F(CurrencyDebugLineTest, AddsAndRetrievesTheAmountAndSavesEachTime) {
    CurrencyDebugLine& line = MakeLine();
    EXPECT_EQ(field->text(), "50000") << "a fresh device";
    // The starting amount is written to the preferences as well, not merely shown in the field.
    EXPECT_EQ(preferences->GetInt("DebugCurrencyCoin", 0), 50000);
    EXPECT_EQ(balanceText->text(), "Coin : 100");

    field->EndEdit("250");
    line.Add();
    EXPECT_EQ(static_cast<double>(wallet->GetAmountOf("Coin")), 350);
    EXPECT_EQ(balanceText->text(), "Coin : 350");
    EXPECT_EQ(rig.fired.back().Transaction.Info, "DebugCurrencyCoin");
    line.Retrieve();
    EXPECT_EQ(static_cast<double>(wallet->GetAmountOf("Coin")), 100);
    // More than the balance: the balance goes to zero instead.
    line.Retrieve();
    EXPECT_EQ(static_cast<double>(wallet->GetAmountOf("Coin")), 0);
    // One save for each button press: 100 + 250 = 350, back to 100, then 0 because only 100 of the
    // 250 could be taken.
    EXPECT_EQ(rig.scheduler->saves, 3);
}

TEST_F(CurrencyDebugLineTest, TheTypedAmountIsAWholeNumberFromZeroKeptOnTheDevice) {
    CurrencyDebugLine& line = MakeLine();
    // The order matters. The last text is too large for an int and leaves the previous amount, so
    // it must follow "120". Negative numbers become 0, and "12x" gives 0 rather than 12.
    const struct {
        const char* typed;
        int kept;
    } cases[] = {{"7", 7}, {"-3", 0}, {"abc", 0}, {"12x", 0}, {"", 0}, {"120", 120}, {"99999999999", 120}};
    for (const auto& c : cases) {
        field->EndEdit(c.typed);
        EXPECT_EQ(line.CurrentInputAmount(), c.kept) << c.typed;
        EXPECT_EQ(field->text(), std::to_string(c.kept)) << c.typed;
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(preferences->GetInt(line.Key(), -1), c.kept) << c.typed;
    }
}

}  // namespace
