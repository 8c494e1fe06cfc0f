/*
 * Declares the buyer that takes watched ads as payment, along with its save record and a read-only
 * view of its counts. The buyer is both the payment method the shop calls and the source of the
 * progress that AdsBuyButton shows, so the two cannot disagree. Its map is copied into AdsItemSave
 * for saving and overwritten from it on loading.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/saves/Saveable.h"
#include "game/shop/model/IItemBuyer.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"

namespace Orvane::Advertising {
class IAdvertiser;
}

namespace Veltro::Granulo {

class IItemAdsProvider;

// Watched rewarded ads per item id.
struct AdsItemSave : Orvane::Saves::SaveRecord<AdsItemSave> {
    std::map<std::string, int> AdsWatched;
    template <class V>
    void Visit(V& v) {
        // The name labels the field in the stored data, so it should stay stable for existing
        // saves.
        v("AdsWatched", AdsWatched);
    }
};

// Lets a view read the progress without being able to start a purchase or alter the counts.
class IAdsWatchedProvider {
public:
    virtual ~IAdsWatchedProvider() = default;
    virtual int GetAdsWatchCount(const IShopItem& item) const = 0;
};

// Pays for an item with a number of watched rewarded ads, counted across runs.
class AdsItemBuyer final : public Orvane::Saves::SaveableComponent<AdsItemSave>,
                           public IItemBuyer,
                           public IAdsWatchedProvider,
                           public Engine::Object {
public:
    static constexpr const char* Id = "AdsItemBuyer";
    // Used both for the availability check and for showing the ad, so the two ask about the same
    // placement.
    static constexpr const char* Placement = "Shop";

    using Inject = Engine::Di::Deps<IItemAdsProvider, Orvane::Advertising::IAdvertiser>;
    AdsItemBuyer(std::shared_ptr<IItemAdsProvider> itemAdsProvider,
                 std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser);

    std::string SaveId() const override { return Id; }
    AdsItemSave Serialize() const override;
    void Deserialize(const AdsItemSave& record) override;

    bool CanBuy(const IShopItem& item) const override;
    // One ad per call; true once the item's count reaches its ad price.
    Engine::Task<bool> TryBuy(std::shared_ptr<IShopItem> item) override;
    int GetAdsWatchCount(const IShopItem& item) const override;

private:
    std::shared_ptr<IItemAdsProvider> itemAdsProvider_;
    std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser_;
    // Holds only ids with at least one watched ad, apart from what a loaded record brings in.
    std::map<std::string, int> adsWatched_;
};

}  // namespace Veltro::Granulo
