/*
 * Installs the shop in a container with a fake wallet, a fake advertiser and a counting save
 * scheduler, then checks the wired result against the configuration that was loaded. The fixture
 * binds, installs and resolves the roots, gives the registered saveables their initial state and
 * only then initializes, so each test starts as on a first launch. Expected items, buyers and
 * prices are read from the resolved configs, which lets the tests follow the assets when those
 * change.
 */
#include "game/shop/installer/ShopInstaller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/buyers/MoneyItemBuyer.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/Shop.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/SkinProviders.h"
#include "platform/signals/SignalInstaller.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using namespace ShopTesting;
using namespace Veltro::Granulo;

// The shop installed over the shipped "Settings/Shop" assets.
class ShopInstallerFixture : public ::testing::Test {
protected:
    ShopInstallerFixture() {
        container.Install<Engine::SignalBusInstaller>();
        container.Bind<Orvane::Saves::ISaveInjector>().To<Orvane::Saves::SaveInjector>().AsSingle();
        container.Bind<Orvane::Saves::ISaveablesRegistry>().To<Orvane::Saves::SaveablesRegistry>().AsSingle();
        // The scheduler, wallet and advertiser are bound as existing instances, so a test that
        // sets a balance or reads the save count works on the very objects the shop uses.
        container.Bind<Orvane::Saves::ISaveScheduler>().FromInstance(scheduler);
        container.Bind<Orvane::Wallet::IWallet>().FromInstance(wallet);
        container.Bind<Orvane::Advertising::IAdvertiser>().FromInstance(ads);
        container.Install<ShopInstaller>();
        // The loop below reaches only what the registry already holds, so whatever registers
        // itself on creation has to exist by now.
        container.ResolveRoots();
        // First run: every saveable takes its initial state.
        for (auto* saveable : container.Resolve<Orvane::Saves::ISaveablesRegistry>()->Saveables())
            saveable->PrepareInitial();
        container.Initialize();
        // Cast down because the tests need members of the concrete Shop. With another IShop behind
        // the binding this pointer would be null.
        shop = std::dynamic_pointer_cast<Shop>(container.Resolve<IShop>());
        configs = container.Resolve<ShopsConfigs>();
    }

    const ItemPriceConfig& FirstPriced() const { return configs->itemPriceConfig.at(0); }

    Engine::Di::Container container{"Modes"};
    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>();
    std::shared_ptr<FakeAdvertiser> ads = std::make_shared<FakeAdvertiser>();
    std::shared_ptr<Shop> shop;
    std::shared_ptr<ShopsConfigs> configs;
};

TEST_F(ShopInstallerFixture, EveryConfiguredItemIsRegisteredWithItsBuyer) {
    // The total over all groups is compared with the shop's own item count at the end, so an item
    // registered without being configured is caught as well.
    std::size_t count = 0;
    for (const auto& group : configs->shopConfig.groups) {
        for (const auto& id : group.items) {
            ++count;
            auto item = shop->GetItem<IShopItem>(id);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->ShopGroup(), group.shopGroup) << id;
            EXPECT_FALSE(item->Name().empty()) << id;
            const bool hasAds = std::any_of(configs->itemAdsConfig.begin(), configs->itemAdsConfig.end(),
                                            [&](const auto& e) { return e.itemId == id; });
            const bool hasPrice = std::any_of(configs->itemPriceConfig.begin(), configs->itemPriceConfig.end(),
                                              [&](const auto& e) { return e.itemId == id; });
            EXPECT_EQ(shop->GetBuyerFor<AdsItemBuyer>(id) != nullptr, hasAds) << id;
            // Ads take precedence over price: an id listed in both configs has an AdsItemBuyer and
            // no MoneyItemBuyer, and an id in neither has neither of the two.
            EXPECT_EQ(shop->GetBuyerFor<MoneyItemBuyer>(id) != nullptr, !hasAds && hasPrice) << id;
        }
    }
    EXPECT_EQ(shop->Items().size(), count);
}

TEST_F(ShopInstallerFixture, ShippedSkinsAreValidAndTheDefaultsAreEquipped) {
    const auto sand = container.Resolve<SandSkinProvider>();
    for (const auto& data : container.Resolve<SandSkinSettings>()->itemDatas) data.item.Validate(data.id);
    EXPECT_EQ(sand->CurrentId(), configs->shopConfig.GetBy(ShopGroup::Sand).defaultItem);
    // Both sides are pointers to the interface, so equality means the binding leads to the same
    // provider object and not to a second one with an equipped skin of its own.
    EXPECT_EQ(container.Resolve<Veltro::Granulo::ISandColoringProvider>().get(),
              static_cast<ISandColoringProvider*>(sand.get()));
    EXPECT_EQ(container.Resolve<IBackSkinColors>()->CurrentColors().colorBack1,
              container.Resolve<BackSkinSettings>()->GetValue(configs->shopConfig.GetBy(ShopGroup::Background).defaultItem).colorBack1);
    // The field provider starts on this literal id, not on its group's configured default.
    EXPECT_EQ(container.Resolve<FieldSkinProvider>()->CurrentId(), "default");
    for (const auto& group : configs->shopConfig.groups)
        EXPECT_TRUE(shop->GetItem<IShopItem>(group.defaultItem)->IsBought());

    std::vector<std::string> ids;
    for (auto* s : container.Resolve<Orvane::Saves::ISaveablesRegistry>()->Saveables()) ids.push_back(s->SaveId());
    for (const char* id : {"CrystalModelProvider", "FieldSkinProvider", "BackSkinProvider", "AdsItemBuyer"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

TEST_F(ShopInstallerFixture, BoughtAndFailedPurchasesScheduleSaves) {
    const auto& priced = FirstPriced();
    // One below the price is the largest balance that must still fail. The failed attempt
    // schedules a save too.
    wallet->balances[priced.currency] = priced.price - 1;
    EXPECT_FALSE(shop->TryBuy(priced.itemId).Result());
    EXPECT_EQ(scheduler->saves, 1);

    // A balance equal to the price is enough and ends at 0. The second save brings the count to 2.
    wallet->balances[priced.currency] = priced.price;
    EXPECT_TRUE(shop->TryBuy(priced.itemId).Result());
    EXPECT_EQ(scheduler->saves, 2);
    EXPECT_EQ(wallet->balances[priced.currency], 0);
    auto item = shop->GetItem<IShopItem>(priced.itemId);
    EXPECT_TRUE(item->IsBought());
    EXPECT_TRUE(item->IsSelected());

    // An owned item is refused without a save.
    EXPECT_FALSE(shop->TryBuy(priced.itemId).Result());
    EXPECT_EQ(scheduler->saves, 2);

    // Buying leaves the item owned and selected; Choose is the separate step that equips it.
    item->Choose();
    EXPECT_TRUE(item->IsCurrentChosen());
}

}  // namespace
