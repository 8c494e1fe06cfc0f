/*
 * Checks how the remote config items are loaded once the publisher services report that they have
 * started. The controller's Initialize returns a task that waits for this report, then fills the
 * static Config pointers one after another from the supplied JSON. The tests control when the
 * report comes, how often it comes and which values are supplied. As the pointers are static, they
 * are cleared around each test to keep one test's configs out of the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/config/RemoteConfigsController.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"

namespace Veltro::Granulo {
namespace {

// Hands out its init callback so a test can call it as often as it likes.
class ManualSdk final : public IBrakkaRemoteConfig {
public:
    void SubscribeOnInitFinishedEvent(std::function<void(const BrakkaInitResult&)> callback) override {
        callbacks.push_back(std::move(callback));
    }
    // Supplies no value for any item, so configs loaded through this class keep their zero
    // defaults.
    std::optional<std::string> ItemValues(std::string_view) const override { return std::nullopt; }
    std::vector<std::function<void(const BrakkaInitResult&)>> callbacks;
};

class RemoteConfigs : public ::testing::Test {
protected:
    // The shipped remote values under assets/ stay out of these tests: an empty root.
    RemoteConfigs() : savedRoot_(Engine::Assets::Root()) {
        // Redirects the asset root before any services object is created, so that the shipped
        // values cannot fill fields the tests expect to be zero. The destructor restores the old
        // root for tests outside this fixture.
        Engine::Assets::SetRoot(::testing::TempDir() + "granulo_no_assets");
        Clear();
    }
    ~RemoteConfigs() override {
        Clear();
        Engine::Assets::SetRoot(savedRoot_);
    }
    static void Clear() {
        CoinConfig::Config.reset();
        LivesConfig::Config.reset();
        BrakkaConfig::Config.reset();
        EconomyConfig::Config.reset();
        GoalFactorConfig::Config.reset();
    }
    // True as soon as one item is loaded, which makes its negation the strict check that loading
    // has not begun.
    static bool AnyLoaded() {
        return CoinConfig::Config || LivesConfig::Config || BrakkaConfig::Config || EconomyConfig::Config ||
               GoalFactorConfig::Config;
    }

private:
    std::string savedRoot_;
};

TEST_F(RemoteConfigs, ItemsAreLoadedOnlyAfterTheServicesFinishStartingAndUnsuppliedFieldsAreZero) {
    // Built with false, the services hold back their start report until FinishInitialization.
    // Built with the default, they let Initialize complete at once, as the other tests rely on.
    auto sdk = std::make_shared<LocalBrakka>(false);
    ZelvoRemoteConfigsController controller(sdk);
    auto task = controller.Initialize();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(AnyLoaded());

    sdk->FinishInitialization({false});  // a failed start still ends the wait
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // All five items must exist even after a failed start, since game code reads them through
    // these pointers.
    ASSERT_TRUE(CoinConfig::Config && LivesConfig::Config && BrakkaConfig::Config && EconomyConfig::Config &&
                GoalFactorConfig::Config);
    EXPECT_FALSE(CoinConfig::Config->hasIAPBasedCoins);
    EXPECT_EQ(CoinConfig::Config->initialCoins, 0);
    EXPECT_EQ(CoinConfig::Config->coinsPerLevel, 0);
    EXPECT_FALSE(LivesConfig::Config->hasLives);
    EXPECT_FALSE(BrakkaConfig::Config->useBrakka);
    EXPECT_EQ(BrakkaConfig::Config->levelsWithoutAds, 0);
    EXPECT_EQ(EconomyConfig::Config->revivePrice + EconomyConfig::Config->oneLivePrice +
                  EconomyConfig::Config->threeLivesPrice + EconomyConfig::Config->fiveLivesPrice,
              0);
    EXPECT_EQ(EconomyConfig::Config->survivalPrice, 0);
    EXPECT_EQ(GoalFactorConfig::Config->factor, 0.0f);
}

TEST_F(RemoteConfigs, SuppliedValuesFillTheirFieldsAndTheRestStayAtZero) {
    auto sdk = std::make_shared<LocalBrakka>();
    // Each JSON text names only some of the item's fields. A field left out must come out as zero,
    // such as initialCoins beside a coinsPerLevel of 15.
    sdk->SetItemValues("CoinConfig", R"({"hasIAPBasedCoins": true, "coinsPerLevel": 15})");
    sdk->SetItemValues("EconomyConfig", R"({"survivalPrice": 40})");
    sdk->SetItemValues("GoalFactorConfig", R"({"factor": 1.5})");
    auto task = ZelvoRemoteConfigsController(sdk).Initialize();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(CoinConfig::Config->hasIAPBasedCoins);
    EXPECT_EQ(CoinConfig::Config->coinsPerLevel, 15);
    EXPECT_EQ(CoinConfig::Config->initialCoins, 0);
    EXPECT_EQ(EconomyConfig::Config->survivalPrice, 40);
    EXPECT_EQ(EconomyConfig::Config->revivePrice, 0);
    EXPECT_FLOAT_EQ(GoalFactorConfig::Config->factor, 1.5f);
}

TEST_F(RemoteConfigs, LoadsInFixedOrderAndTheGoalFactorLogsNothing) {
    std::vector<std::string> lines;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto task = ZelvoRemoteConfigsController(std::make_shared<LocalBrakka>()).Initialize();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // Five items are loaded but four lines appear, because the goal factor is silent. Comparing
    // the whole list also fixes the loading order.
    EXPECT_EQ(lines, (std::vector<std::string>{"CoinConfig loaded", "LivesConfig loaded", "BrakkaConfig loaded",
                                               "EconomyConfig loaded"}));
}

TEST_F(RemoteConfigs, ASecondInitReportCompletesTheWaitOnce) {
    auto sdk = std::make_shared<ManualSdk>();
    auto task = ZelvoRemoteConfigsController(sdk).Initialize();
    ASSERT_EQ(sdk->callbacks.size(), 1u);
    sdk->callbacks[0]({});
    // Keeps the object from the first report. Comparing the pointers afterwards shows that the
    // second report neither loaded the items again nor replaced them.
    auto first = CoinConfig::Config;
    EXPECT_NO_THROW(sdk->callbacks[0]({}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(CoinConfig::Config, first);
}

TEST_F(RemoteConfigs, AMalformedRemoteValueFailsTheInitialisation) {
    auto sdk = std::make_shared<LocalBrakka>();
    // A string stands where the field needs a boolean, which is an error and not a reason to fall
    // back to zero.
    sdk->SetItemValues("LivesConfig", R"({"hasLives": "yes"})");
    auto task = ZelvoRemoteConfigsController(sdk).Initialize();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), Engine::SettingsError);
    // Loading stops at the failing item: coins come before lives and stay loaded, while the goal
    // factor comes later and is never reached.
    EXPECT_TRUE(CoinConfig::Config);
    EXPECT_FALSE(GoalFactorConfig::Config);
}

// The local publisher services read the shipped remote values: goals are never scaled to zero.
TEST(ShippedRemoteValues, LoadWithUsableValues) {
    // Runs outside the fixture above, so the asset root is not redirected and the services find
    // the shipped values.
    auto sdk = std::make_shared<LocalBrakka>();
    ASSERT_TRUE(ZelvoRemoteConfigsController(sdk).Initialize().IsCompletedSuccessfully());
    EXPECT_GT(GoalFactorConfig::Config->factor, 0.0f);
    EXPECT_GT(CoinConfig::Config->coinsPerLevel, 0);
    EXPECT_GT(EconomyConfig::Config->revivePrice, 0);
    // Cleared by hand because no fixture does it here; the pointers would otherwise stay set for
    // tests that run later in the same process.
    CoinConfig::Config.reset();
    LivesConfig::Config.reset();
    BrakkaConfig::Config.reset();
    EconomyConfig::Config.reset();
    GoalFactorConfig::Config.reset();
}

}  // namespace
}  // namespace Veltro::Granulo
