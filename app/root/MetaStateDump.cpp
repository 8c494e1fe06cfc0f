#include "app/root/MetaStateDump.h"

#include <nlohmann/json.hpp>

#include "app/root/GameHost.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/ui/WindowCreator.h"
#include "framework/utils/Provider.h"
#include "game/meta/advertising/FakeAds.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/flow/modes/ModeContext.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/model/Shop.h"
#include "game/shop/skins/SkinProviders.h"
#include "game/shop/window/ShopViews.h"
#include "platform/di/Container.h"
#include "platform/engine/StateDump.h"
#include "platform/sdk/DesktopBrakka.h"

namespace Veltro::Granulo {
namespace {

using Json = nlohmann::ordered_json;

// The containers of the three modes, whose parent holds the shop.
std::vector<Engine::Di::Container*> ModeContainers(Engine::Di::Container& project) {
    std::vector<Engine::Di::Container*> containers;
    if (auto holders = project.TryResolve<Modes::ModeContextHolderProvider>())
        for (const auto& holder : holders->Holders())
            if (holder->Container()) containers.push_back(holder->Container());
    return containers;
}

const ShopWindow* OpenShopWindow(Engine::Di::Container& project) {
    for (Engine::Di::Container* mode : ModeContainers(project)) {
        auto creator = mode->TryResolve<Orvane::Ui::WindowCreator>();
        if (!creator) continue;
        for (Orvane::Ui::Window* window : creator->CurrentWindows())
            if (auto* shop = dynamic_cast<const ShopWindow*>(window); shop && !shop->IsClosing()) return shop;
    }
    return nullptr;
}

template <class T>
void Group(Json& out, const char* name, const IItemProvider<T>& items, const IUnlockedItemProvider& owned) {
    out["equipped"][name] = items.CurrentId();
    out["selected"][name] = items.SelectedId();
    out["owned"][name] = owned.UnlockedItems();
}

void FillShop(Engine::Di::Container& project, Json& out) {
    const auto modes = ModeContainers(project);
    if (modes.empty()) return;
    Engine::Di::Container& shared = *modes.front();
    auto shop = std::dynamic_pointer_cast<Shop>(shared.TryResolve<IShop>());
    auto sand = shared.TryResolve<SandSkinProvider>();
    auto field = shared.TryResolve<FieldSkinProvider>();
    auto back = shared.TryResolve<BackSkinProvider>();
    if (!shop || !sand || !field || !back) return;
    const ShopWindow* window = OpenShopWindow(project);
    out["open"] = window != nullptr;
    if (window) {
        for (const auto& tab : window->tabs)
            if (tab && tab->IsSelected()) out["tab"] = GroupName(tab->ShopGroup());
    }
    Group(out, "Sand", *sand, *sand);
    Group(out, "Field", *field, *field);
    Group(out, "Background", *back, *back);
    // Ad-priced items: the ads watched towards each and how many it takes.
    auto watched = shared.TryResolve<AdsItemBuyer>();
    auto needed = shared.TryResolve<IItemAdsProvider>();
    Json ads = Json::object();
    for (const auto& item : shop->Items()) {
        int count = 0;
        if (watched && needed && needed->TryGetAds(*item, count))
            ads[item->Id()] = {{"watched", watched->GetAdsWatchCount(*item)}, {"needed", count}};
    }
    out["ads"] = ads;
}

void FillAds(Engine::Di::Container& project, Json& out) {
    if (auto sounds = std::dynamic_pointer_cast<Orvane::Feedbacks::Sounds>(project.TryResolve<Orvane::Feedbacks::ISounds>()))
        out["soundMuted"] = sounds->IsMuted();
    // The publisher's ads: interstitials and the rewarded videos of revives, lives and rewards.
    if (auto ads = std::dynamic_pointer_cast<Engine::Sdk::DesktopBrakkaAds>(project.TryResolve<Engine::Sdk::IBrakkaAds>())) {
        out["interstitialsShown"] = ads->InterstitialsShown();
        out["rewardedShown"] = ads->RewardedShown();
    }
    if (auto bridge = project.TryResolve<Orvane::Utils::IProvider<BrakkaProvider>>())
        out["bridgePlaced"] = bridge->Instance() != nullptr;
    // The framework's ads: the shop's rewarded videos.
    if (auto fake = project.TryResolve<FakeAdWindowBuilder>()) out["shopAdsShown"] = fake->AdsShown();
}

}  // namespace

MetaStateDump::MetaStateDump(Engine::Di::Container& project, const GameHost&) {
    Engine::ObjectRef<Engine::Di::Container> container(&project);
    sections_.push_back(Engine::StateDump::Register("shop", [container](Json& out) {
        if (Engine::Di::Container* c = container.Get()) FillShop(*c, out);
    }));
    sections_.push_back(Engine::StateDump::Register("ads", [container](Json& out) {
        if (Engine::Di::Container* c = container.Get()) FillAds(*c, out);
    }));
}

}  // namespace Veltro::Granulo
