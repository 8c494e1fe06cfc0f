/*
 * Builds a small shop world for the preview tests: a fake item store, three groups of skins, real
 * skin providers, and the spawner and updater that drive the sand. Selecting an item by id goes
 * through the fake shop to the real skin item, which holds the provider and the signal bus, and
 * stepping the app then advances the simulation. Settings and configs are filled in before the
 * providers prepare, because the providers are built on them. Teardown releases the updater and
 * the app before it resets the engine's global state, so one test does not leak into the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "framework/utils/CoroutineProvider.h"
#include "game/field/model/CellPool.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/IShop.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/SkinItems.h"
#include "game/shop/skins/SkinProviders.h"
#include "game/shop/views/PreviewSandSkin.h"
#include "game/shop/views/ShopFieldUpdater.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"

namespace Veltro::Granulo::PreviewTesting {

// Items by id; no buyers.
class FakeShop final : public IShop {
public:
    // The buyer is dropped, and a second item with the same id replaces the first.
    void RegisterItem(std::shared_ptr<IShopItem> item, std::shared_ptr<IItemBuyer>) override { items[item->Id()] = item; }
    std::shared_ptr<IShopItem> FindItem(const std::string& id) const override {
        const auto it = items.find(id);
        return it == items.end() ? nullptr : it->second;
    }
    std::shared_ptr<IItemBuyer> FindBuyer(const std::string&) const override { return nullptr; }
    bool CanBuy(const IShopItem*) const override { return false; }
    Engine::Task<bool> TryBuy(std::string) override { return Engine::FromResult(false); }
    bool HasItemWithId(const std::string& id) const override { return items.count(id) > 0; }
    bool HasAnyItemToBuy() const override { return false; }
    bool HasAnyNew() const override { return false; }
    std::map<std::string, std::shared_ptr<IShopItem>> items;
};

// A sand skin whose sand colours are the given hues, four shades each, darker per shade.
inline CellColoringSet SandSkin(std::initializer_list<Engine::Color32> hues) {
    CellColoringSet set;
    // Set 0 is a lone grey, so the first hue lands at index 1 and the sand colour ids start from
    // 1.
    set.sets.emplace_back();
    set.sets[0].colors = {{60, 60, 60, 255}};
    for (const Engine::Color32 hue : hues) {
        CellColorsSet colors;
        for (int shade = 0; shade < 4; ++shade) {
            // Integer maths in tenths: a channel of 230 becomes 230, 207, 184 and 161 for shades 0
            // to 3. The byte is promoted to int before the multiplication, so 255 * 10 does not
            // overflow.
            const auto dim = [shade](std::uint8_t c) { return static_cast<std::uint8_t>(c * (10 - shade) / 10); };
            colors.colors.push_back({dim(hue.r), dim(hue.g), dim(hue.b), 255});
        }
        set.sets.push_back(colors);
    }
    // Set explicitly so that the skin does not depend on the default value.
    set.needRoundSand = false;
    return set;
}

inline BackSkin Back(Engine::Color top, Engine::Color bottom) {
    BackSkin skin;
    skin.colorBack1 = top;
    skin.colorBack2 = bottom;
    return skin;
}

// Sand skins: "warm" (equipped: red, orange, yellow, pink), "green" (two greens), "blue".
// Background skins "dusk" (equipped), "sea", "moss". One field skin "default".
// An App on the simulated clock with the shop's preview services.
class PreviewFixture : public ::testing::Test {
protected:
    // Tests that need longer frames pass their own length; at the default, ten steps make one
    // simulated second. The service members below already exist when this body runs, since their
    // default initialisers come first.
    explicit PreviewFixture(double frameSeconds = 0.1) {
        Engine::Screen::Reset();
        // A fixed seed gives each test the same sequence of random numbers.
        Engine::Random::InitState(11);
        Engine::AppOptions options;
        options.frameSeconds = frameSeconds;
        app = std::make_unique<Engine::App>(options);
        Engine::SceneManager::CreateScene("Shop");
        // Both signals are declared before the items that receive this bus are created, so a
        // selection finds them ready.
        bus->DeclareSignal<ShopItemSelected>();
        bus->DeclareSignal<ShopItemChosen>();

        // The last value names the skin the group starts with. It has to be one of the listed ids
        // and also have an entry in the matching settings below.
        configs->shopConfig.groups.push_back({ShopGroup::Sand, {"warm", "green", "blue"}, "warm"});
        configs->shopConfig.groups.push_back({ShopGroup::Background, {"dusk", "sea", "moss"}, "dusk"});
        configs->shopConfig.groups.push_back({ShopGroup::Field, {"default"}, "default"});
        sandSettings->itemDatas = {
            {"warm", SandSkin({{230, 40, 40, 255}, {240, 140, 30, 255}, {240, 220, 40, 255}, {240, 90, 180, 255}}), ""},
            {"green", SandSkin({{40, 220, 60, 255}, {20, 120, 40, 255}}), ""},
            {"blue", SandSkin({{40, 80, 240, 255}, {60, 180, 250, 255}, {20, 40, 140, 255}}), ""}};
        backSettings->itemDatas = {{"dusk", Back({0.3f, 0.1f, 0.4f, 1}, {0.9f, 0.5f, 0.3f, 1}), ""},
                                   {"sea", Back({0.0f, 0.2f, 0.5f, 1}, {0.2f, 0.7f, 0.8f, 1}), ""},
                                   {"moss", Back({0.1f, 0.3f, 0.1f, 1}, {0.6f, 0.8f, 0.3f, 1}), ""}};
        fieldSettings->itemDatas = {{"default", FieldSkin{}, ""}};

        registry = std::make_shared<Orvane::Saves::SaveablesRegistry>(std::make_shared<Orvane::Saves::SaveInjector>());
        sand = std::make_shared<SandSkinProvider>(sandSettings, configs);
        back = std::make_shared<BackSkinProvider>(backSettings, configs);
        field = std::make_shared<FieldSkinProvider>(fieldSettings, configs);
        // Each provider is given the save registry first and picks its initial skin in
        // PrepareInitial afterwards.
        sand->Construct(registry);
        back->Construct(registry);
        field->Construct(registry);
        sand->PrepareInitial();
        back->PrepareInitial();
        field->PrepareInitial();
        for (const char* id : {"warm", "green", "blue"})
            shop->RegisterItem(std::make_shared<SandSkinItem>(id, sand, bus), nullptr);
        for (const char* id : {"dusk", "sea", "moss"})
            shop->RegisterItem(std::make_shared<BackSkinItem>(id, back, bus), nullptr);
        shop->RegisterItem(std::make_shared<FieldSkinItem>("default", field, bus), nullptr);

        // These numbers drive the sizes the tests expect: 40 x 60 cells make 2400 in the field,
        // and at viewSize 8 the picture is 320 x 480 pixels.
        previewParameters.widthX = 40;
        previewParameters.heightY = 60;
        previewParameters.blockSize = 4;
        previewParameters.viewSize = 8;
        // This is a copy, so a test can widen the spawner's field later without touching
        // previewParameters.
        spawnerSettings->fieldParameters = previewParameters;
        // The colour count follows the previewed skin, not the equipped one, so blocks do not ask
        // for a colour id that the previewed skin lacks.
        spawner = std::make_shared<ShopBlockSpawner>(spawnerSettings, pool, nullptr,
                                                     std::make_shared<PreviewedSandSkinColorCount>(sand));
        Engine::GameObject& runner = Engine::GameObject::Create("Routines");
        routines = Engine::Share(runner.AddComponent<Orvane::Utils::CoroutineProvider>());
        updater = std::make_shared<ShopFieldUpdater>(updateSettings, routines, spawner, sand);
    }
    // Order matters here: the updater goes while the app and its scene still exist, then the app,
    // and last the global schedulers, clock and screen that both may have used.
    ~PreviewFixture() override {
        updater.reset();
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    // The id must be registered, because FindItem gives null for an unknown one and the result is
    // used unchecked.
    void Select(const std::string& id) { shop->FindItem(id)->Select(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Step();
    }

    // As the first member it would be destroyed last if left to the language, so the destructor
    // resets it by hand before the global shutdowns.
    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<ShopsConfigs> configs = std::make_shared<ShopsConfigs>();
    std::shared_ptr<SandSkinSettings> sandSettings = std::make_shared<SandSkinSettings>();
    std::shared_ptr<BackSkinSettings> backSettings = std::make_shared<BackSkinSettings>();
    std::shared_ptr<FieldSkinSettings> fieldSettings = std::make_shared<FieldSkinSettings>();
    std::shared_ptr<Orvane::Saves::SaveablesRegistry> registry;
    std::shared_ptr<SandSkinProvider> sand;
    std::shared_ptr<BackSkinProvider> back;
    std::shared_ptr<FieldSkinProvider> field;
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();

    FieldParameters previewParameters;
    std::shared_ptr<FieldSettings> spawnerSettings = std::make_shared<FieldSettings>();
    std::shared_ptr<FieldUpdateSettings> updateSettings = std::make_shared<FieldUpdateSettings>();
    // One pool serves the fields and the spawner's blocks, so its count of free cells shows
    // whether all of them came back.
    std::shared_ptr<CellPool> pool = std::make_shared<CellPool>(20000);
    std::shared_ptr<ShopBlockSpawner> spawner;
    std::shared_ptr<Orvane::Utils::CoroutineProvider> routines;
    std::shared_ptr<ShopFieldUpdater> updater;
};

}  // namespace Veltro::Granulo::PreviewTesting
