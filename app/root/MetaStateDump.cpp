/*
 * Registers the shop, ads, store and notification sections of the state dump. The constructor
 * wires each name to a Fill function, which runs when the section is asked for, looks up its
 * services and writes plain JSON. The helpers at the top find the mode containers and the open
 * windows that several sections share. The functions only read game state, and services that are
 * not bound leave their keys out.
 */
#include "app/root/MetaStateDump.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/root/GameHost.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/notifications/Notifications.h"
#include "framework/ui/WindowCreator.h"
#include "framework/utils/Provider.h"
#include "game/meta/advertising/FakeAds.h"
#include "game/meta/coinpacks/PurchaseWindows.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/flow/modes/ModeContext.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/model/Shop.h"
#include "game/shop/skins/SkinProviders.h"
#include "game/shop/views/FieldSkinViews.h"
#include "game/shop/window/ShopViews.h"
#include "platform/di/Container.h"
#include "platform/engine/StateDump.h"
#include "platform/notifications/FileNotificationCenter.h"
#include "platform/sdk/DesktopBrakka.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"

namespace Veltro::Granulo {
namespace {

using Json = nlohmann::ordered_json;

// The containers of the three modes, whose parent holds the shop.
std::vector<Engine::Di::Container*> ModeContainers(Engine::Di::Container& project) {
    // Holders whose container is null are skipped, so callers can use the returned pointers
    // directly. The list is empty until the holder provider is bound.
    std::vector<Engine::Di::Container*> containers;
    if (auto holders = project.TryResolve<Modes::ModeContextHolderProvider>())
        for (const auto& holder : holders->Holders())
            if (holder->Container()) containers.push_back(holder->Container());
    return containers;
}

// The open windows of every window creator (the project's and the modes'), closing ones left out.
std::vector<const Orvane::Ui::Window*> OpenWindowsOf(Engine::Di::Container& project) {
    std::vector<Engine::Di::Container*> containers = ModeContainers(project);
    // The project's container goes first, so its windows come before those of the modes, and a
    // search by type finds them first.
    containers.insert(containers.begin(), &project);
    std::vector<const Orvane::Ui::Window*> open;
    for (Engine::Di::Container* c : containers) {
        auto creator = c->TryResolve<Orvane::Ui::WindowCreator>();
        if (!creator) continue;
        // A window reached again through another container is added just once; otherwise FillStore
        // would count one loading window several times.
        for (Orvane::Ui::Window* window : creator->CurrentWindows())
            if (window && !window->IsClosing() && std::find(open.begin(), open.end(), window) == open.end())
                open.push_back(window);
    }
    return open;
}

// Returns the first open window of the wanted type, or null. The pointer is not owning and is
// meant for use within the same dump call, since the window may close afterwards.
template <class T>
const T* OpenWindowOf(Engine::Di::Container& project) {
    for (const Orvane::Ui::Window* window : OpenWindowsOf(project))
        if (auto* found = dynamic_cast<const T*>(window)) return found;
    return nullptr;
}

const ShopWindow* OpenShopWindow(Engine::Di::Container& project) { return OpenWindowOf<ShopWindow>(project); }

// Converts to 8 bits per channel and prints them in the order red, green, blue, alpha: 255, 128,
// 0, 255 gives "#FF8000FF". That is nine characters and the terminator, well within the buffer.
std::string HexOf(Engine::Color color) {
    const Engine::Color32 c = Engine::Color32::From(color);
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

// The play field's frame as it is painted now, when a mode scene shows one.
void FillFieldFrame(Json& out) {
    for (Engine::Ui::Canvas* canvas : Engine::Ui::Canvas::Active()) {
        // Looks below each active canvas for the frame's view and stops at the first one found, so
        // one frame is dumped even if several exist.
        const auto* view = canvas->gameObject().GetComponentInChildren<FieldSkinView>();
        if (!view) continue;
        Json frame = Json::object();
        // Two plain strings in braces make a JSON array, here the two colours of the gradient. A
        // part that is not there leaves its key out of the frame.
        if (const auto* rim = view->look.rim.Get()) frame["rim"] = {HexOf(rim->color1()), HexOf(rim->color2())};
        if (const auto* well = view->look.well.Get()) frame["well"] = {HexOf(well->color1()), HexOf(well->color2())};
        if (const auto* glow = view->look.glow.Get()) frame["glow"] = HexOf(glow->color());
        out["fieldFrame"] = frame;
        return;
    }
}

// Writes one skin group under three parent keys, so "equipped", "selected" and "owned" each gather
// all groups by name. The provider and the ownership list are separate parameters because they are
// separate interfaces, although FillShop passes one object for both.
template <class T>
void Group(Json& out, const char* name, const IItemProvider<T>& items, const IUnlockedItemProvider& owned) {
    out["equipped"][name] = items.CurrentId();
    out["selected"][name] = items.SelectedId();
    out["owned"][name] = owned.UnlockedItems();
}

void FillShop(Engine::Di::Container& project, Json& out) {
    const auto modes = ModeContainers(project);
    if (modes.empty()) return;
    // The first mode's container is enough to reach the shop services, because the modes share
    // them through their parent.
    Engine::Di::Container& shared = *modes.front();
    auto shop = std::dynamic_pointer_cast<Shop>(shared.TryResolve<IShop>());
    auto sand = shared.TryResolve<SandSkinProvider>();
    auto field = shared.TryResolve<FieldSkinProvider>();
    auto back = shared.TryResolve<BackSkinProvider>();
    // Checked before anything is written: the section is either filled with all three groups or
    // left empty.
    if (!shop || !sand || !field || !back) return;
    const ShopWindow* window = OpenShopWindow(project);
    out["open"] = window != nullptr;
    // "tab" needs an open window, whereas the groups below are dumped with the shop closed as
    // well.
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
        // TryGetAds fills count and returns false for an item without an ad price, which is then
        // left out. An item that takes 3 ads with 1 watched gives {"watched": 1, "needed": 3}.
        if (watched && needed && needed->TryGetAds(*item, count))
            ads[item->Id()] = {{"watched", watched->GetAdsWatchCount(*item)}, {"needed", count}};
    }
    // Written even when no item qualifies, so the key is then an empty object.
    out["ads"] = ads;
    FillFieldFrame(out);
}

void FillAds(Engine::Di::Container& project, Json& out) {
    // The muted state and the ad counters are read from the concrete classes, not the interfaces.
    // If another implementation is bound, the cast gives null and those keys are absent.
    if (auto sounds = std::dynamic_pointer_cast<Orvane::Feedbacks::Sounds>(project.TryResolve<Orvane::Feedbacks::ISounds>()))
        out["soundMuted"] = sounds->IsMuted();
    // The publisher's ads: interstitials and the rewarded videos of revives, lives and rewards.
    if (auto ads = std::dynamic_pointer_cast<Engine::Sdk::DesktopBrakkaAds>(project.TryResolve<Engine::Sdk::IBrakkaAds>())) {
        out["interstitialsShown"] = ads->InterstitialsShown();
        out["rewardedShown"] = ads->RewardedShown();
    }
    // False means the provider is bound but holds no instance; a missing key means the provider
    // itself is not bound.
    if (auto bridge = project.TryResolve<Orvane::Utils::IProvider<BrakkaProvider>>())
        out["bridgePlaced"] = bridge->Instance() != nullptr;
    // The framework's ads: the shop's rewarded videos.
    if (auto fake = project.TryResolve<FakeAdWindowBuilder>()) out["shopAdsShown"] = fake->AdsShown();
}

// The real-money store: whether a payment runs, and the reason of a failed one on screen.
void FillStore(Engine::Di::Container& project, Json& out) {
    int loading = 0;
    // Counts the windows instead of giving a flag, so two loading windows open at once show up as
    // 2.
    for (const Orvane::Ui::Window* window : OpenWindowsOf(project))
        if (dynamic_cast<const LoadingPurchaseWindow*>(window)) ++loading;
    out["loadingWindows"] = loading;
    if (const auto* failed = OpenWindowOf<PaymentFailedWindow>(project)) out["paymentFailed"] = failed->ErrorText();
}

// The reminders set up to fire later, as the game keeps them (the device centre's file lists
// the same ones).
void FillNotifications(Engine::Di::Container& project, Json& out) {
    auto provider = project.TryResolve<Orvane::Notifications::INotificationsProvider>();
    if (!provider) return;
    // Starts as an array so that no reminders are dumped as [], while a missing provider leaves
    // "pending" out.
    Json pending = Json::array();
    for (const auto& n : provider->PendingNotifications())
        pending.push_back({{"id", n.Id}, {"title", n.Title}, {"showTime", Engine::FileNotificationCenter::FormatUtc(n.ShowTime)}});
    out["pending"] = pending;
}

}  // namespace

MetaStateDump::MetaStateDump(Engine::Di::Container& project, const GameHost&) {
    // Checked for null in each callback, so a dump asked for after the container is gone gives
    // empty sections.
    Engine::ObjectRef<Engine::Di::Container> container(&project);
    sections_.push_back(Engine::StateDump::Register("shop", [container](Json& out) {
        if (Engine::Di::Container* c = container.Get()) FillShop(*c, out);
    }));
    sections_.push_back(Engine::StateDump::Register("ads", [container](Json& out) {
        if (Engine::Di::Container* c = container.Get()) FillAds(*c, out);
    }));
    sections_.push_back(Engine::StateDump::Register("store", [container](Json& out) {
        if (Engine::Di::Container* c = container.Get()) FillStore(*c, out);
    }));
    sections_.push_back(Engine::StateDump::Register("notifications", [container](Json& out) {
        if (Engine::Di::Container* c = container.Get()) FillNotifications(*c, out);
    }));
}

}  // namespace Veltro::Granulo
