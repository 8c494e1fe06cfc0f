/*
 * Wires the shop module into the container: the shop, the skin providers, the sand preview,
 * prices, buyers, settings and signals. The bindings meet in ShopInitializer, which draws on the
 * settings, the factory and the buyers to fill the shop. Later, purchase outcomes travel as
 * signals, and two of them also trigger SaveCommand.
 */
#include "game/shop/installer/ShopInstaller.h"

#include "framework/advertising/AdInterfaces.h"
#include "framework/saves/SaveContext.h"
#include "framework/utils/SettingsBinding.h"
#include "framework/wallet/IWallet.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/buyers/MoneyItemBuyer.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/installer/ShopInitializer.h"
#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/model/SaveCommand.h"
#include "game/shop/model/Shop.h"
#include "game/shop/model/ShopCoinReward.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/ItemFactory.h"
#include "game/shop/skins/SkinProviders.h"
#include "game/shop/views/PreviewModels.h"
#include "game/shop/views/PreviewSandSkin.h"
#include "game/shop/views/SandSkinView.h"
#include "game/shop/views/ShopFieldUpdater.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "framework/utils/CoroutineProvider.h"
#include "game/shop/window/ShopWindowTemplate.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/spawners/BlockSpawner.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalInstaller.h"

namespace Veltro::Granulo {

void ShopInstaller::InstallBindings(Engine::Di::Container& container) {
    // Buttons, initializer and buyers' callers must share one shop, since it holds the registered
    // items.
    container.BindSingle<Shop, IShop>();
    container.BindSingle<UiBlocker>();

    container.BindInterfacesAndSelfTo<SandSkinProvider>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<BackSkinProvider>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<FieldSkinProvider>().AsSingle().NonLazy();

    // The live sand preview: blocks of the previewed skin in a field of the preview's size.
    container.Bind<ShopBlockSpawner>()
        .FromMethod([](Engine::Di::Container& c) {
            // A settings object of its own gives the preview its field size without touching the
            // FieldSettings used elsewhere; apart from fieldParameters it keeps its defaults.
            auto settings = std::make_shared<FieldSettings>();
            settings->fieldParameters = ShopPreviewFieldParameters();
            return std::make_shared<ShopBlockSpawner>(
                settings, c.Resolve<CellPool>(), nullptr,
                std::make_shared<PreviewedSandSkinColorCount>(c.Resolve<IItemProvider<CellColoringSet>>()));
        })
        .AsSingle();
    container.BindSingle<ShopFieldUpdater>();
    BindPreviewModels(container);

    container.BindSingle<ItemPriceProvider, IItemPriceProvider>();
    container.BindSingle<ItemAdsProvider, IItemAdsProvider>();

    container.BindSingle<MoneyItemBuyer>().NonLazy();
    // Bound under two contracts to one instance: ShopInitializer asks for the class and
    // AdsBuyButton for the interface, and both need the same counts. Separate instances would
    // leave the button showing stale progress.
    container.BindSingle<AdsItemBuyer, AdsItemBuyer, IAdsWatchedProvider>().NonLazy();
    // Depends on ItemFactory and ShopsConfigs, which are bound further down, so it must not be
    // created before this method has finished.
    container.BindInterfacesAndSelfTo<ShopInitializer>().AsSingle().NonLazy();
    container.BindSingle<ItemFactory, IItemFactory>();
    container.BindSingle<ShopCoinReward>();

    // These settings assets share one folder, so a new one for the shop belongs there too.
    Orvane::Utils::FromResourceSettings(container.Bind<SandSkinSettings>(), SettingsFolder);
    Orvane::Utils::FromResourceSettings(container.Bind<BackSkinSettings>(), SettingsFolder);
    Orvane::Utils::FromResourceSettings(container.Bind<FieldSkinSettings>(), SettingsFolder);
    Orvane::Utils::FromResourceSettings(container.Bind<ShopsConfigs>(), SettingsFolder);
    BindShopWindow(container);

    Engine::DeclareSignal<ShopOpened>(container);
    Engine::DeclareSignal<ShopClosed>(container);
    Engine::DeclareSignal<ShopItemBought>(container);
    Engine::DeclareSignal<ShopItemFailedToBuy>(container);
    Engine::DeclareSignal<ShopItemSelected>(container);
    Engine::DeclareSignal<ShopItemChosen>(container);
    // Links the outcome to saving here, which leaves the shop and its buyers free of any save
    // call.
    Engine::BindToSignal<ShopItemBought, SaveCommand>(container);
    // A failed outcome needs saving as well: an item priced at 3 ads answers false after the first
    // and second ad, yet its watched count has grown.
    Engine::BindToSignal<ShopItemFailedToBuy, SaveCommand>(container);
    container.BindSingle<SaveCommand>();
}

}  // namespace Veltro::Granulo
