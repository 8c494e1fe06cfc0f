/*
 * Assembles a complete shop window for tests: a canvas with a window parent, a wallet, priced and
 * ad-unlocked items, real skin providers for the previews, and a container that supplies them all
 * to the window code. Tests open the window, press buttons through their click handlers and step
 * the app, then read the wallet, the item state, the log of fired signals or the visible text. The
 * fixture and the container hold the same objects, so a change made by the window is visible to
 * the test. Set-up runs from settings to services to bindings, and the window creator is resolved
 * last. Teardown goes the other way, ending with the engine's global state.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "framework/wallet/Wallet.h"
#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "framework/utils/CoroutineProvider.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/shop/buttons/CurrenciesViewSettings.h"
#include "game/shop/buttons/PriceLabels.h"
#include "game/shop/buttons/ShopButtons.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/buyers/MoneyItemBuyer.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/model/Shop.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/SkinProviders.h"
#include "game/shop/views/PreviewSandSkin.h"
#include "game/shop/views/SandSkinView.h"
#include "game/shop/views/ShopFieldUpdater.h"
#include "game/shop/window/ShopFactories.h"
#include "game/shop/window/ShopSettings.h"
#include "game/shop/window/ShopViews.h"
#include "game/shop/window/ShopWindowTemplate.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/RenderBackend.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/signals/SignalBus.h"
#include "platform/storage/Preferences.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tests/game/field/input/FakeInputProvider.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace Veltro::Granulo::ShopWindowTesting {

using Orvane::Currencies::Money;

// Keeps string values in memory. Numbers are not stored: their setters do nothing, their getters
// return the fallback, and HasKey therefore knows string keys alone.
class MapPreferences final : public Engine::IPreferences {
public:
    bool HasKey(std::string_view key) const override { return values.contains(std::string(key)); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        const auto it = values.find(std::string(key));
        // A stored empty string is returned as it is; the fallback is for a missing key.
        return it == values.end() ? std::string(fallback) : it->second;
    }
    int GetInt(std::string_view, int fallback) const override { return fallback; }
    float GetFloat(std::string_view, float fallback) const override { return fallback; }
    void SetString(std::string_view key, std::string_view value) override { values[std::string(key)] = value; }
    void SetInt(std::string_view, int) override {}
    void SetFloat(std::string_view, float) override {}
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
    void DeleteAll() override { values.clear(); }
    void Save() override {}
    std::map<std::string, std::string> values;
};

// The previewed and equipped skin of one group, as a skin provider keeps them.
struct GroupState {
    // Empty until an item is selected or given, so at first no item of the group counts as
    // selected.
    std::string selected;
    // Changed by Choose on an owned item; the fixture fills in the starting value.
    std::string chosen;
};

// A skin: selecting previews it, choosing equips it when owned; both fire their signal.
class TestItem final : public IShopItem {
public:
    // The state is shared by all items of a group, so writing one id there deselects the previous
    // item without touching it.
    TestItem(std::string id, Granulo::ShopGroup group, std::shared_ptr<GroupState> state, std::shared_ptr<Engine::SignalBus> bus,
             bool bought)
        : id_(std::move(id)), group_(group), state_(std::move(state)), bus_(std::move(bus)), bought_(bought) {}
    const std::string& Id() const override { return id_; }
    std::string Name() const override { return id_; }
    bool IsBought() const override { return bought_; }
    bool CanUnlock() const override { return true; }
    bool IsSelected() const override { return state_->selected == id_; }
    bool IsCurrentChosen() const override { return state_->chosen == id_; }
    bool IsNew() const override { return false; }
    const std::string& PreviewModel() const override { return id_; }
    // Marks the item as owned and previews it, but does not equip it and fires no signal.
    void GiveToPlayer() override {
        bought_ = true;
        state_->selected = id_;
    }
    void Select() override {
        // Written before the signal, so that a listener asking IsSelected already sees the new
        // item.
        state_->selected = id_;
        bus_->Fire(ShopItemSelected{id_});
    }
    void Choose() override {
        // An item that is not owned leaves the equipped id as it was, while listeners are still
        // told about the attempt.
        if (bought_) state_->chosen = id_;
        bus_->Fire(ShopItemChosen{id_});
    }
    Granulo::ShopGroup ShopGroup() const override { return group_; }

private:
    std::string id_;
    Granulo::ShopGroup group_;
    std::shared_ptr<GroupState> state_;
    std::shared_ptr<Engine::SignalBus> bus_;
    bool bought_;
};

// A sand skin of one hue per colour id, three shades each.
inline CellColoringSet OneHueSandSkin(std::initializer_list<unsigned> hues) {
    CellColoringSet set;
    // The grey set 0 shifts the given hues to colour ids 1 and up.
    set.sets.emplace_back();
    set.sets[0].colors = {{60, 60, 60, 255}};
    for (unsigned hue : hues) {
        CellColorsSet colors;
        for (int shade = 0; shade < 3; ++shade) {
            // Shades fall by a tenth each: 240 gives 240, 216 and 192. The product stays below
            // 2551, so nothing wraps before the division.
            const auto dim = [shade](unsigned c) { return static_cast<std::uint8_t>(c * (10 - shade) / 10); };
            // Splits a 0xRRGGBB number into bytes; 0xF0C070 becomes 240, 192 and 112 before
            // dimming.
            colors.colors.push_back({dim((hue >> 16) & 255), dim((hue >> 8) & 255), dim(hue & 255), 255});
        }
        set.sets.push_back(colors);
    }
    set.needRoundSand = false;
    return set;
}

// Sand: "sand" (owned, equipped), "ruby" (50 coins), "onyx" (3 ads), "pearl" (owned).
// Field: 12 owned skins. Background: "night" (owned, equipped), "dawn" (120 coins).
// The wallet starts with 30 coins; rewarded ads stay open until the test finishes them.
class ShopWindowFixture : public ::testing::Test {
protected:
    ShopWindowFixture() {
        Engine::Screen::Reset();
        // The same size as the headless renderer below, so layout and drawing surface agree.
        Engine::Screen::SetSize(621, 1344);
        // Fixed so that random choices repeat from run to run.
        Engine::Random::InitState(5);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        sprites->AddProceduralSprites(128);
        // Two colours for each item id. The twelve field skins have no entry here, so the loop
        // below gives them no icon.
        const std::vector<std::pair<std::string, std::pair<unsigned, unsigned>>> swatches = {
            {"sand", {0xF7D08A, 0xE0A458}}, {"ruby", {0xFF6B81, 0xC0392B}}, {"onyx", {0x8E9AAF, 0x2D3142}},
            {"pearl", {0xF5F3FF, 0xB8C0FF}}, {"night", {0x3A3F8F, 0x0B0E2A}}, {"dawn", {0xFFB88C, 0xDE6262}}};
        for (const auto& [id, colors] : swatches) {
            AddSwatchSprite(*sprites, "swatch_" + id, Rgb(colors.first), Rgb(colors.second));
            // The icon entry ties the item id to the sprite just added, so both must use the same
            // "swatch_" name.
            iconSettings->icons.push_back({id, "swatch_" + id});
        }
        iconSettings->tabIcons = {{ShopGroup::Sand, "Sand", Rgb(0x2E3475)},
                                  {ShopGroup::Field, "Field", Rgb(0x2E3475)},
                                  {ShopGroup::Background, "Background", Rgb(0x2E3475)}};
        iconSettings->selectedTabColor = Rgb(0xFFD54F);
        iconSettings->selectedTabTextColor = Rgb(0x1D2140);
        iconSettings->unselectedTabTextColor = Rgb(0xB8BDE8);
        RegisterShopTemplates(sprites.get());

        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        auto& uiRoot = canvas.AddComponent<Orvane::Ui::UiRoot>();
        Engine::Ui::RectTransform& windows = Engine::Ui::CreateRect("Windows", &canvas.transform());
        windows.Stretch();
        // Windows and pop-ups share one stretched parent, which is enough here because the tests
        // need no separate layers.
        uiRoot.WindowsParent = static_cast<Engine::Transform*>(&windows);
        uiRoot.PopUpsParent = static_cast<Engine::Transform*>(&windows);
        auto windowSettings =
            std::make_shared<Orvane::Ui::WindowSettings>(std::vector<Orvane::Ui::WindowTemplate>{ShopWindowTemplate()});
        windowSettings->Initialize();

        // Declared ahead of the subscriptions below and of the services that receive this bus.
        bus->DeclareSignal<Orvane::Wallet::TransactionCompleted>();
        bus->DeclareSignal<ShopOpened>();
        bus->DeclareSignal<ShopClosed>();
        bus->DeclareSignal<ShopItemBought>();
        bus->DeclareSignal<ShopItemFailedToBuy>();
        bus->DeclareSignal<ShopItemSelected>();
        bus->DeclareSignal<ShopItemChosen>();
        // Each signal becomes one line of text in firing order, so a test can compare whole
        // sequences; selecting "ruby" adds "selected ruby".
        selectedSub = bus->Subscribe<ShopItemSelected>([this](const ShopItemSelected& s) { fired.push_back("selected " + s.Id); });
        chosenSub = bus->Subscribe<ShopItemChosen>([this](const ShopItemChosen& s) { fired.push_back("chosen " + s.Id); });
        closedSub = bus->Subscribe<ShopClosed>([this] { fired.push_back("closed"); });

        // 30 coins buy neither priced item, so a purchase with coins needs a top-up first.
        walletSettings->currenciesDefaults = {{"Coin", 30}};
        wallet = std::make_shared<Orvane::Wallet::Wallet>(
            walletSettings, std::make_shared<Orvane::Wallet::AccountFactory>(bus), nullptr,
            std::vector<std::shared_ptr<Orvane::Wallet::IInitialValueProvider>>{},
            std::vector<std::shared_ptr<Orvane::Wallet::ICurrencyBlockProvider>>{});
        // Done after the defaults are set, so the starting balance is in place before the shop is
        // built.
        wallet->PrepareInitial();

        // With the starting 30 coins, one reward of 25 makes 55 and covers "ruby" at 50, while
        // "dawn" at 120 takes four rewards: 30 + 100 = 130.
        configs->shopConfig.coinsPerAd = 25;
        configs->itemPriceConfig = {{"ruby", 50, "Coin"}, {"dawn", 120, "Coin"}};
        configs->itemAdsConfig = {{"onyx", 3}};
        // Built apart from the other groups because its item list comes from a loop. "field_0" is
        // the starting id and has to be among the generated ones.
        ShopGroupConfig field{ShopGroup::Field, {}, "field_0"};
        for (int i = 0; i < 12; ++i) field.items.push_back("field_" + std::to_string(i));
        configs->shopConfig.groups = {{ShopGroup::Sand, {"sand", "ruby", "onyx", "pearl"}, "sand"},
                                      field,
                                      {ShopGroup::Background, {"night", "dawn"}, "night"}};

        // The buyers take the price providers, and item registration takes the buyers, so they are
        // created in that order.
        priceProvider = std::make_shared<ItemPriceProvider>(configs);
        adsProvider = std::make_shared<ItemAdsProvider>(configs);
        moneyBuyer = std::make_shared<MoneyItemBuyer>(priceProvider, wallet);
        adsBuyer = std::make_shared<AdsItemBuyer>(adsProvider, ads);
        adsBuyer->PrepareInitial();
        // The real shop is used here; the fakes are the items, the ads and the other outer
        // services.
        shop = std::make_shared<Shop>(bus);
        for (auto group : {ShopGroup::Sand, ShopGroup::Field, ShopGroup::Background})
            states[group] = std::make_shared<GroupState>();
        // These ids repeat the starting ids in the configs above, because the test items read this
        // state and not the configs. Each one has to name an item registered as owned.
        states[ShopGroup::Sand]->chosen = "sand";
        states[ShopGroup::Field]->chosen = "field_0";
        states[ShopGroup::Background]->chosen = "night";
        for (const auto& group : configs->shopConfig.groups)
            for (const auto& id : group.items) {
                // These three ids start as not bought. Every other item starts as owned and is
                // registered with a null buyer.
                const bool priced = id == "ruby" || id == "dawn" || id == "onyx";
                std::shared_ptr<IItemBuyer> buyer;
                // Tested first because "onyx" also counts as priced and would otherwise get the
                // coin buyer, although it has no coin price.
                if (id == "onyx") buyer = adsBuyer;
                else if (priced) buyer = moneyBuyer;
                shop->RegisterItem(std::make_shared<TestItem>(id, group.shopGroup, states[group.shopGroup], bus, !priced),
                                   buyer);
            }

        // Adds the preview services to the container, so it has to run before the window creator
        // is resolved and any window is built.
        BindPreviews();
        container.Bind<Engine::SignalBus>().FromInstance(bus);
        // The binding is made under the interface type that users ask for, hence the cast. The
        // fixture keeps the concrete pointer to the same object, so tests can read the balance
        // directly.
        container.Bind<Orvane::Wallet::IWallet>().FromInstance(std::shared_ptr<Orvane::Wallet::IWallet>(wallet));
        container.Bind<Orvane::Ui::WindowSettings>().FromInstance(windowSettings);
        container.BindSingle<Orvane::Ui::WindowCreator>();
        container.Bind<Engine::SpriteRegistry>().FromInstance(sprites);
        container.Bind<IShop>().FromInstance(std::shared_ptr<IShop>(shop));
        container.Bind<UiBlocker>().FromInstance(blocker);
        container.Bind<ShopsConfigs>().FromInstance(configs);
        container.Bind<IItemPriceProvider>().FromInstance(std::shared_ptr<IItemPriceProvider>(priceProvider));
        container.Bind<IItemAdsProvider>().FromInstance(std::shared_ptr<IItemAdsProvider>(adsProvider));
        // The ads buyer plays a second role here: it also reports how many ads were watched, so
        // both uses share one counter.
        container.Bind<IAdsWatchedProvider>().FromInstance(std::shared_ptr<IAdsWatchedProvider>(adsBuyer));
        container.Bind<Orvane::Advertising::IAdvertiser>().FromInstance(std::shared_ptr<Orvane::Advertising::IAdvertiser>(ads));
        container.Bind<Orvane::Saves::ISaveScheduler>().FromInstance(std::shared_ptr<Orvane::Saves::ISaveScheduler>(saves));
        container.Bind<Orvane::Input::IInputProvider>().FromInstance(std::shared_ptr<Orvane::Input::IInputProvider>(input));
        container.Bind<Engine::IPreferences>().FromInstance(std::shared_ptr<Engine::IPreferences>(prefs));
        container.Bind<ShopIconSettings>().FromInstance(iconSettings);
        container.Bind<ShopPrefabSettings>().FromInstance(std::make_shared<ShopPrefabSettings>());
        container.Bind<CurrenciesViewSettings>().FromInstance(std::make_shared<CurrenciesViewSettings>());
        // The factories are bound by type, without an instance, so the container builds them from
        // the bindings it holds.
        container.BindSingle<PriceLabelFactory>();
        container.BindSingle<ShopItemFactory>();
        container.BindSingle<ShopGroupFactory>();
        container.BindSingle<ShopTabFactory>();
        // Comes after the last binding, so that everything the creator and its windows ask for can
        // be found.
        windowCreator = container.Resolve<Orvane::Ui::WindowCreator>();
        // One frame lets the new scene objects start before a test opens anything.
        app->Step();
    }
    // The window creator and the container let go of their objects while the app still exists. The
    // global schedulers, clock and screen are reset after the app is gone, so the next test starts
    // clean.
    ~ShopWindowFixture() override {
        windowCreator.reset();
        container.Dispose();
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    // The window's previews read real skin providers over skins of the fixture's ids.
    void BindPreviews() {
        // The settings, providers and pool are local to this method. They live on through the
        // container's bindings and through the objects that were built from them.
        auto sandSettings = std::make_shared<SandSkinSettings>();
        // The number of hues differs on purpose to the tests' eye: "ruby" has three sand colours
        // and the rest have two, so the colour count changes with the previewed skin.
        sandSettings->itemDatas = {{"sand", OneHueSandSkin({0xF0C070, 0xE08040}), "Sand"},
                                   {"ruby", OneHueSandSkin({0xE0304A, 0x901828, 0xFF7088}), "Ruby"},
                                   {"onyx", OneHueSandSkin({0x505868, 0x202430}), "Onyx"},
                                   {"pearl", OneHueSandSkin({0xF4F0FF, 0xB8C0FF}), "Pearl"}};
        auto backSettings = std::make_shared<BackSkinSettings>();
        backSettings->itemDatas = {{"night", {Rgb(0x0B0E2A), Rgb(0x3A3F8F)}, "Night"}, {"dawn", {Rgb(0xDE6262), Rgb(0xFFB88C)}, "Dawn"}};
        // A fresh install equips the field skin "default".
        auto fieldSettings = std::make_shared<FieldSkinSettings>();
        // Listed besides the twelve shop skins because the provider looks for this id at the
        // start, although the shop's group does not offer it.
        fieldSettings->itemDatas.push_back({"default", FieldSkin{}, "Default"});
        // The ids follow the same "field_" pattern and count as the shop's field group, so each
        // item on sale has a skin to preview.
        for (int i = 0; i < 12; ++i) fieldSettings->itemDatas.push_back({"field_" + std::to_string(i), FieldSkin{}, "Field"});
        auto registry = std::make_shared<Orvane::Saves::SaveablesRegistry>(std::make_shared<Orvane::Saves::SaveInjector>());
        auto sand = std::make_shared<SandSkinProvider>(sandSettings, configs);
        auto back = std::make_shared<BackSkinProvider>(backSettings, configs);
        auto field = std::make_shared<FieldSkinProvider>(fieldSettings, configs);
        sand->Construct(registry);
        back->Construct(registry);
        field->Construct(registry);
        // Needs the settings, the configs and the save registry, so it follows all three.
        sand->PrepareInitial();
        back->PrepareInitial();
        field->PrepareInitial();
        auto spawnerSettings = std::make_shared<FieldSettings>();
        // Uses the shop's own preview size, so that the spawner's blocks fit the field the window
        // creates.
        spawnerSettings->fieldParameters = ShopPreviewFieldParameters();
        auto pool = std::make_shared<CellPool>(20000);
        // The colour count is read from the sand provider's previewed skin, the same provider that
        // is bound for the window below.
        auto spawner = std::make_shared<ShopBlockSpawner>(spawnerSettings, pool, nullptr,
                                                          std::make_shared<PreviewedSandSkinColorCount>(sand));
        Engine::GameObject& runner = Engine::GameObject::Create("Routines");
        // The empty first pointer makes this a non-owning shared_ptr: the component belongs to its
        // game object and is not deleted when the last copy goes. It must not be used after the
        // scene has been destroyed.
        auto routines = std::shared_ptr<Orvane::Utils::CoroutineProvider>(
            std::shared_ptr<Orvane::Utils::CoroutineProvider>(), &runner.AddComponent<Orvane::Utils::CoroutineProvider>());
        container.Bind<IItemProvider<CellColoringSet>>().FromInstance(std::shared_ptr<IItemProvider<CellColoringSet>>(sand));
        container.Bind<BackSkinProvider>().FromInstance(back);
        container.Bind<FieldSkinProvider>().FromInstance(field);
        container.Bind<CellPool>().FromInstance(pool);
        container.Bind<ShopBlockSpawner>().FromInstance(spawner);
        // One updater serves the whole container, and it gets the same spawner and sand provider
        // as the bindings above.
        container.Bind<ShopFieldUpdater>().FromInstance(
            std::make_shared<ShopFieldUpdater>(std::make_shared<FieldUpdateSettings>(), routines, spawner, sand));
        container.Bind<CellAnimationSettings>().FromInstance(
            std::make_shared<CellAnimationSettings>(Engine::LoadSettings<CellAnimationSettings>("Settings/Granulo")));
        // The views paint into this renderer, so no real display is needed.
        container.Bind<Engine::IRenderer>().FromInstance(renderer);
    }

    static Engine::Color Rgb(unsigned rgb) {
        // Scales each byte to the range 0 to 1 and makes the colour opaque; 0xFFD54F becomes 1.0,
        // about 0.835 and about 0.31.
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
    }

    // Opens the window and lets it build and fade in.
    ShopWindow& Open(int minimumTabs = 3) {
        ShopWindow& window = windowCreator->CreateWindow<ShopWindow>();
        // Set before the first frame after creation, so the value is there when the window builds
        // its tabs.
        window.minimumTabs = minimumTabs;
        Settle();
        // Signals fired while opening are dropped, so a test sees those caused by its own actions.
        fired.clear();
        return window;
    }
    void Settle(int frames = 90) {
        // Each step is one simulated frame, so waiting for animations takes no real time.
        for (int i = 0; i < frames; ++i) app->Step();
    }
    ShopWindow* Current() const {
        // Finds the first open shop window, or null when there is none. Look it up again after
        // closing or reopening, since the old pointer may refer to a destroyed window.
        for (auto* w : windowCreator->CurrentWindows())
            if (auto* shopWindow = dynamic_cast<ShopWindow*>(w)) return shopWindow;
        return nullptr;
    }

    // Calls the button's click handler directly, with no hit test, so a covered button can be
    // pressed too. The assertion leaves this helper alone; the calling test goes on after the
    // recorded failure.
    static void Click(Engine::Ui::Button* button) {
        ASSERT_NE(button, nullptr);
        Engine::Ui::PointerEventData data;
        button->OnPointerClick(data);
    }
    GroupTab* Tab(ShopGroup group) const {
        // A shop window must be open, because Current() is used unchecked. Empty tab references
        // are skipped, and null means that the group has no tab.
        for (auto& tab : Current()->tabs)
            if (tab && tab->ShopGroup() == group) return tab.Get();
        return nullptr;
    }
    ShopItemView* Cell(const std::string& id) const {
        // Searches the cells of every tab, not just the one in front, so an item can be found
        // before its tab is opened. It needs an open window as well.
        for (auto& tab : Current()->tabs)
            for (auto& view : tab->groupView->itemViews)
                if (view && view->ItemId() == id) return view.Get();
        return nullptr;
    }
    void Tap(const std::string& id) {
        auto* cell = Cell(id);
        // An item without a cell fails with its id in the message and is not pressed.
        ASSERT_NE(cell, nullptr) << id;
        Click(cell->button.Get());
    }
    template <class T>
    T* Part() const {
        // The flag includes inactive children, so a hidden part is still found; null means that no
        // window is open or that it has no such part.
        return Current() ? Current()->gameObject().GetComponentInChildren<T>(true) : nullptr;
    }
    template <class T>
    bool Shown() const {
        auto* part = Part<T>();
        // Looks at the part's own flag; a part below a hidden parent still counts as shown.
        return part && part->gameObject().activeSelf();
    }
    // The marker keeps a missing label apart from one whose text is empty.
    static std::string TextOf(const Engine::ObjectRef<Engine::Ui::Text>& text) { return text ? text->text() : "<none>"; }
    double Coins() const { return wallet->GetAmountOf("Coin").value; }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(621, 1344);
    std::shared_ptr<Engine::SpriteRegistry> sprites = std::make_shared<Engine::SpriteRegistry>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Orvane::Wallet::WalletSettings> walletSettings = std::make_shared<Orvane::Wallet::WalletSettings>();
    std::shared_ptr<Orvane::Wallet::Wallet> wallet;
    std::shared_ptr<ShopsConfigs> configs = std::make_shared<ShopsConfigs>();
    std::shared_ptr<ItemPriceProvider> priceProvider;
    std::shared_ptr<ItemAdsProvider> adsProvider;
    std::shared_ptr<MoneyItemBuyer> moneyBuyer;
    std::shared_ptr<AdsItemBuyer> adsBuyer;
    std::shared_ptr<Shop> shop;
    // One entry for each group, shared with that group's items, so tests can read the previewed
    // and equipped ids here.
    std::map<ShopGroup, std::shared_ptr<GroupState>> states;
    std::shared_ptr<UiBlocker> blocker = std::make_shared<UiBlocker>();
    std::shared_ptr<ShopTesting::FakeAdvertiser> ads = std::make_shared<ShopTesting::FakeAdvertiser>();
    std::shared_ptr<ShopTesting::CountingScheduler> saves = std::make_shared<ShopTesting::CountingScheduler>();
    std::shared_ptr<Testing::FakeInputProvider> input = std::make_shared<Testing::FakeInputProvider>();
    std::shared_ptr<MapPreferences> prefs = std::make_shared<MapPreferences>();
    std::shared_ptr<ShopIconSettings> iconSettings = std::make_shared<ShopIconSettings>();
    // Declared before the subscriptions, so it outlives them: members are destroyed in reverse
    // order, and a late callback cannot write to a dead list.
    std::vector<std::string> fired;
    // The callbacks capture this fixture, so their handles are kept as members and end together
    // with it.
    Engine::SignalSubscription selectedSub, chosenSub, closedSub;
    // Declared after the services it hands out; the destructor disposes of it by hand, since the
    // app has to outlive its contents.
    Engine::Di::Container container{"Project"};
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator;
};

}  // namespace Veltro::Granulo::ShopWindowTesting
