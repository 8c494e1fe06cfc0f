/*
 * Builds the parts of the shop window from templates whose paths come from the shared
 * ShopPrefabSettings. Tabs, grids, item cells and price labels are instantiated through a
 * DiFactory made from the container, while the dummy cells and dummy tabs are plain GameObjects
 * made by Engine::Templates. A grid asks ShopItemFactory for its cells, and ShopItemFactory in
 * turn asks PriceLabelFactory for a label when the item is not bought yet. The factories keep no
 * record of what they return.
 */
#include "game/shop/window/ShopFactories.h"

#include <stdexcept>

#include "game/shop/buttons/PriceLabels.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/buyers/MoneyItemBuyer.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/IShop.h"
#include "game/shop/window/ShopSettings.h"
#include "game/shop/window/ShopViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

namespace Veltro::Granulo {

PriceLabelFactory::PriceLabelFactory(Engine::Di::Container& container, std::shared_ptr<ShopPrefabSettings> prefabs,
                                     std::shared_ptr<IShop> shop)
    : factory_(container), prefabs_(std::move(prefabs)), shop_(std::move(shop)) {}

// Asks the shop for an ads buyer first, so an item with both kinds of buyer gets the ads label.
// The returned reference points into the prefab settings and is valid only while they live
// unchanged.
const std::string& PriceLabelFactory::GetLabelFor(const IShopItem& item) const {
    if (shop_->GetBuyerFor<AdsItemBuyer>(item.Id())) return prefabs_->adsLabel;
    if (shop_->GetBuyerFor<MoneyItemBuyer>(item.Id())) return prefabs_->moneyLabel;
    throw std::runtime_error("No buyer for " + item.Id());
}

PriceLabel& PriceLabelFactory::Create(std::shared_ptr<IShopItem> item, Engine::Transform* parent) {
    // The item is read here to pick the template, before the next statement moves the pointer into
    // the label.
    auto& label = factory_.Instantiate<PriceLabel>(GetLabelFor(*item), parent);
    label.Init(std::move(item));
    return label;
}

ShopItemFactory::ShopItemFactory(Engine::Di::Container& container, std::shared_ptr<ShopPrefabSettings> prefabs,
                                 std::shared_ptr<IShop> shop, std::shared_ptr<PriceLabelFactory> priceLabelFactory)
    : factory_(container),
      prefabs_(std::move(prefabs)),
      shop_(std::move(shop)),
      priceLabelFactory_(std::move(priceLabelFactory)) {}

ShopItemView& ShopItemFactory::Create(GroupView& groupView, const std::string& itemId, Engine::Transform* parent) {
    auto& view = factory_.Instantiate<ShopItemView>(prefabs_->item, parent);
    auto item = shop_->GetItem<IShopItem>(itemId);
    // An unknown id stops here, so this method does not pass a null item to Init or to the label
    // factory.
    if (!item) throw std::out_of_range("No shop item with id " + itemId);
    view.Init(groupView, item);
    view.gameObject().SetName("Item_" + itemId);
    // A bought item gets no label. Otherwise the label starts under the same parent as the cell,
    // and SetPriceLabel then moves it into the cell's own slot if the cell has one.
    if (!item->IsBought()) view.SetPriceLabel(priceLabelFactory_->Create(item, parent));
    return view;
}

Engine::GameObject& ShopItemFactory::CreateDummy(Engine::Transform* parent) {
    return Engine::Templates::Instantiate(prefabs_->dummyItem, parent);
}

ShopGroupFactory::ShopGroupFactory(Engine::Di::Container& container, std::shared_ptr<ShopPrefabSettings> prefabs)
    : factory_(container), prefabs_(std::move(prefabs)) {}

GroupView& ShopGroupFactory::Create(const ShopGroupConfig& config, Engine::Transform* parent) {
    auto& view = factory_.Instantiate<GroupView>(prefabs_->group, parent);
    view.Init(config);
    return view;
}

ShopTabFactory::ShopTabFactory(Engine::Di::Container& container, std::shared_ptr<ShopPrefabSettings> prefabs)
    : factory_(container), prefabs_(std::move(prefabs)) {}

GroupTab& ShopTabFactory::Create(Engine::Transform* parent) { return factory_.Instantiate<GroupTab>(prefabs_->tab, parent); }

Engine::GameObject& ShopTabFactory::CreateDummy(Engine::Transform* parent) {
    return Engine::Templates::Instantiate(prefabs_->dummyTab, parent);
}

}  // namespace Veltro::Granulo
