/*
 * Sells items for watched rewarded ads by keeping a count per item id and comparing it with the
 * item's ad price. A purchase spans several TryBuy calls, one ad apiece, and the counts survive
 * between runs through Serialize and Deserialize. The count changes only after an ad was watched
 * to the advertiser's satisfaction.
 */
#include "game/shop/buyers/AdsItemBuyer.h"

#include "framework/advertising/AdInterfaces.h"
#include "game/shop/model/IShopItem.h"
#include "game/shop/model/ItemPriceProviders.h"

namespace Veltro::Granulo {

AdsItemBuyer::AdsItemBuyer(std::shared_ptr<IItemAdsProvider> itemAdsProvider,
                           std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser)
    : itemAdsProvider_(std::move(itemAdsProvider)), advertiser_(std::move(advertiser)) {}

AdsItemSave AdsItemBuyer::Serialize() const {
    AdsItemSave save;
    save.AdsWatched = adsWatched_;
    return save;
}

// Replaces the whole map, so counts made before loading are dropped, not merged.
void AdsItemBuyer::Deserialize(const AdsItemSave& record) { adsWatched_ = record.AdsWatched; }

bool AdsItemBuyer::CanBuy(const IShopItem& item) const {
    int ads = 0;
    // The advertiser is asked only about items that have an ad price.
    return itemAdsProvider_->TryGetAds(item, ads) && advertiser_->HasRewardedVideoAndNotCapped(Placement);
}

Engine::Task<bool> AdsItemBuyer::TryBuy(std::shared_ptr<IShopItem> item) {
    if (!item || !CanBuy(*item)) co_return false;
    // Taken before the suspension, since this buyer may be destroyed while the ad plays; the check
    // after it must precede any use of a member.
    const auto life = Life();
    const auto result = co_await advertiser_->ShowRewardedAd(Placement);
    if (!life->alive) throw Engine::OperationCanceled();
    if (!Orvane::Advertising::AdWatchResultExtensions::IsWatched(result)) co_return false;
    // A missing id starts at 0. With a price of 3, the calls count 1, 2 and 3 and return false,
    // false and true.
    const int watched = ++adsWatched_[item->Id()];
    co_return watched >= itemAdsProvider_->GetAds(*item);
}

int AdsItemBuyer::GetAdsWatchCount(const IShopItem& item) const {
    const auto it = adsWatched_.find(item.Id());
    // Looks up without inserting, so asking about an item never adds an entry to the save.
    return it == adsWatched_.end() ? 0 : it->second;
}

}  // namespace Veltro::Granulo
