/*
 * Runs one set of typed tests over the sand, field and background skin providers, then checks what
 * is particular to each provider and to the item factory. A skin passes through separate states:
 * unlocked (owned), selected (previewed in the shop) and current (equipped). Items change these
 * states through the provider and announce selecting and choosing on the signal bus. The group
 * structs supply the settings, the save id, the first skin and a Tag function that turns a skin
 * value into a comparable string.
 */
#include <gtest/gtest.h>

#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/ItemFactory.h"
#include "game/shop/skins/SkinItems.h"
#include "game/shop/skins/SkinProviders.h"
#include "platform/signals/SignalBus.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using namespace ShopTesting;
using namespace Veltro::Granulo;

CellColoringSet Sand(const std::string& name) {
    CellColoringSet set;
    // Two sets, with the name in the second: Tag reads index 1, and the count of 2 is checked
    // later through IEquippedSandSkin.
    set.sets.resize(2);
    set.sets[1].colorName = name;
    return set;
}

BackSkin Back(float red) {
    BackSkin skin;
    skin.colorBack1 = Engine::Color(red, 0, 0, 1);
    return skin;
}

// Each group with three skins "a", "b", "c"; "b" is the configured default of every group.
template <class P, class I, class Settings, class Value>
struct Group {
    using Provider = P;
    using Item = I;
    // A plain function pointer is enough, because the lambdas passed in capture nothing and
    // convert to one.
    static std::shared_ptr<Settings> MakeSettings(Value (*value)(int)) {
        auto settings = std::make_shared<Settings>();
        // The index makes values tell their skin: a gets 0, b 1, c 2 and default 3. Skin b is
        // therefore "sand1" for sand and red 0.1 for the background.
        int i = 0;
        for (const char* id : {"a", "b", "c", "default"})
            settings->itemDatas.push_back({id, value(i++), std::string("Shop/Previews/") + id + "Preview"});
        return settings;
    }
};

struct SandGroup : Group<SandSkinProvider, SandSkinItem, SandSkinSettings, CellColoringSet> {
    // Written out as a literal, so a change of the provider's save id fails the test. Records are
    // found by this id, and it differs from the class name.
    static constexpr const char* SaveId = "CrystalModelProvider";
    static constexpr const char* FirstSkin = "b";
    static auto Settings() {
        return MakeSettings([](int i) { return Sand("sand" + std::to_string(i)); });
    }
    static std::string Tag(const CellColoringSet& v) { return v.sets[1].colorName; }
};
struct FieldGroup : Group<FieldSkinProvider, FieldSkinItem, FieldSkinSettings, FieldSkin> {
    static constexpr const char* SaveId = "FieldSkinProvider";
    // Differs from the "b" in SkinConfigs, because the field provider starts on the literal
    // "default" id.
    static constexpr const char* FirstSkin = "default";
    static auto Settings() {
        // All field skins have the same value and Tag is empty, so for this group the ids
        // distinguish the skins and the Tag comparisons do not.
        return MakeSettings([](int) { return FieldSkin{}; });
    }
    static std::string Tag(const FieldSkin&) { return ""; }
};
struct BackGroup : Group<BackSkinProvider, BackSkinItem, BackSkinSettings, BackSkin> {
    static constexpr const char* SaveId = "BackSkinProvider";
    static constexpr const char* FirstSkin = "b";
    static auto Settings() {
        return MakeSettings([](int i) { return Back(i / 10.0f); });
    }
    // std::to_string prints six decimals, so a red of 0.1 becomes "0.100000" and neighbouring
    // skins stay distinct.
    static std::string Tag(const BackSkin& v) { return std::to_string(v.colorBack1.r); }
};

std::shared_ptr<ShopsConfigs> SkinConfigs() {
    auto configs = std::make_shared<ShopsConfigs>();
    // The order matters: the factory test takes groups[2] as the background. The "default" skin
    // exists in the settings but is listed in none of these groups.
    for (ShopGroup group : {ShopGroup::Sand, ShopGroup::Field, ShopGroup::Background})
        configs->shopConfig.groups.push_back({group, {"a", "b", "c"}, "b"});
    return configs;
}

template <class G>
class SkinProviders : public ::testing::Test {
protected:
    using Provider = typename G::Provider;
    using Item = typename G::Item;

    SkinProviders() {
        bus->DeclareSignal<ShopItemSelected>();
        bus->DeclareSignal<ShopItemChosen>();
        selected = bus->Subscribe<ShopItemSelected>([this](const ShopItemSelected& s) { fired.push_back("select " + s.Id); });
        chosen = bus->Subscribe<ShopItemChosen>([this](const ShopItemChosen& s) { fired.push_back("choose " + s.Id); });
        provider = Start();
        // Kept out of Start, so that a provider made later in a test takes its state from
        // Deserialize alone.
        provider->PrepareInitial();
    }

    // A provider on a registry of its own, as after a restart.
    std::shared_ptr<Provider> Start() {
        // A new registry each time means the provider started second does not register its save id
        // beside that of the first.
        registry = std::make_shared<Orvane::Saves::SaveablesRegistry>(std::make_shared<Orvane::Saves::SaveInjector>());
        auto made = std::make_shared<Provider>(settings, configs);
        made->Construct(registry);
        return made;
    }

    // Items share the fixture's provider, so what an item does can be read back from the provider.
    Item MakeItem(const std::string& id) { return Item(id, provider, bus); }

    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<const ShopsConfigs> configs = SkinConfigs();
    // Each group has its own settings type, so the member takes its type from the factory
    // function.
    decltype(G::Settings()) settings = G::Settings();
    std::shared_ptr<Orvane::Saves::SaveablesRegistry> registry;
    std::shared_ptr<Provider> provider;
    std::vector<std::string> fired;
    Engine::SignalSubscription selected, chosen;
};

using Groups = ::testing::Types<SandGroup, FieldGroup, BackGroup>;
TYPED_TEST_SUITE(SkinProviders, Groups);

TYPED_TEST(SkinProviders, FirstRunOwnsAndEquipsTheDefaultSkin) {
    // The fixture is a dependent base in a typed test, so its members are reachable only through
    // this->.
    auto& p = *this->provider;
    EXPECT_EQ(p.CurrentId(), TypeParam::FirstSkin);
    EXPECT_EQ(p.UnlockedItems(), std::vector<std::string>{TypeParam::FirstSkin});
    EXPECT_EQ(TypeParam::Tag(p.CurrentItem()), TypeParam::Tag(this->settings->GetValue(TypeParam::FirstSkin)));
    // Nothing is previewed after a first run, even though a skin is equipped.
    EXPECT_TRUE(p.SelectedId().empty());
    EXPECT_EQ(p.SaveId(), TypeParam::SaveId);
    EXPECT_EQ(this->registry->SaveablesTypes().count(TypeParam::SaveId), 1u);
}

TYPED_TEST(SkinProviders, GivenSkinIsOwnedAndPreviewedButEquippedOnlyWhenChosen) {
    auto c = this->MakeItem("c");
    EXPECT_FALSE(c.IsBought());
    c.Choose();  // not owned: nothing equips, the signal still fires
    EXPECT_FALSE(c.IsCurrentChosen());

    c.GiveToPlayer();
    // Giving a skin twice must not list it twice; the unlocked list below holds "c" once.
    c.GiveToPlayer();
    EXPECT_TRUE(c.IsBought());
    EXPECT_TRUE(c.IsSelected());
    EXPECT_FALSE(c.IsCurrentChosen());
    EXPECT_EQ(this->provider->UnlockedItems(), (std::vector<std::string>{TypeParam::FirstSkin, "c"}));

    c.Choose();
    EXPECT_TRUE(c.IsCurrentChosen());
    EXPECT_EQ(TypeParam::Tag(this->provider->CurrentItem()), TypeParam::Tag(this->settings->GetValue("c")));

    auto a = this->MakeItem("a");
    // A skin can be previewed without being owned. There is one selection at a time, so c loses
    // it.
    a.Select();
    EXPECT_TRUE(a.IsSelected());
    EXPECT_FALSE(c.IsSelected());
    EXPECT_EQ(TypeParam::Tag(this->provider->SelectedInShopItem()), TypeParam::Tag(this->settings->GetValue("a")));
    // The first "choose c" comes from the attempt before c was owned. GiveToPlayer also selected c
    // but left no "select c" here, so only the explicit Select is announced.
    EXPECT_EQ(this->fired, (std::vector<std::string>{"choose c", "choose c", "select a"}));
    // The name is the last segment of the preview path.
    EXPECT_EQ(a.Name(), "aPreview");
    EXPECT_EQ(a.PreviewModel(), "Shop/Previews/aPreview");
    EXPECT_TRUE(a.CanUnlock());
    EXPECT_FALSE(a.IsNew());
}

TYPED_TEST(SkinProviders, SaveAndLoadKeepOwnedAndEquippedSkins) {
    // Unlocking comes first, because ChangeCurrent ignores a skin that is not owned.
    this->provider->UnlockItem("c");
    this->provider->ChangeCurrent("c");
    const auto record = this->provider->Serialize();
    EXPECT_EQ(record.CurrentItemId, "c");

    auto loaded = this->Start();
    loaded->Deserialize(record);
    EXPECT_EQ(loaded->CurrentId(), "c");
    EXPECT_EQ(loaded->UnlockedItems(), (std::vector<std::string>{TypeParam::FirstSkin, "c"}));
    // The shop preview is not part of what a load restores.
    EXPECT_TRUE(loaded->SelectedId().empty());
    EXPECT_FALSE(loaded->IsItemUnlocked("a"));
}

TYPED_TEST(SkinProviders, SavedSkinThatNoLongerExistsFallsBackToTheDefault) {
    auto record = this->provider->Serialize();
    record.CurrentItemId = "retired";
    // The first skin is left out of the record on purpose. Falling back to it must also unlock it,
    // or the player would wear a skin they do not own.
    record.Unlocked() = {"retired", "a"};
    WarningCapture warnings;

    auto loaded = this->Start();
    loaded->Deserialize(record);
    EXPECT_EQ(loaded->CurrentId(), TypeParam::FirstSkin);
    EXPECT_TRUE(loaded->IsItemUnlocked(TypeParam::FirstSkin));
    EXPECT_TRUE(loaded->IsItemUnlocked("a"));
    EXPECT_EQ(TypeParam::Tag(loaded->CurrentItem()), TypeParam::Tag(this->settings->GetValue(TypeParam::FirstSkin)));
    // The retired id stands in the record both as current and as unlocked, yet a single warning is
    // expected.
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TYPED_TEST(SkinProviders, LookupsOfMissingSkinsAreRefused) {
    typename TypeParam::Provider::SkinProvider* base = this->provider.get();
    // The value type is derived from GetItem's return type without const and reference, so one
    // test body serves all three groups.
    std::remove_cvref_t<decltype(base->GetItem("a"))> value{};
    EXPECT_TRUE(base->TryGetItem("a", value));
    // TryGetItem reports a missing id by returning false, while GetItem throws for the same id.
    EXPECT_FALSE(base->TryGetItem("ghost", value));
    EXPECT_THROW(base->GetItem("ghost"), std::out_of_range);
    // Nothing is previewed yet.
    EXPECT_THROW(base->SelectedInShopItem(), std::out_of_range);
}

TEST(SandSkinProvider, EquippedColoursReachTheSandColoringProvider) {
    auto settings = SandGroup::Settings();
    auto provider = std::make_shared<SandSkinProvider>(settings, SkinConfigs());
    provider->PrepareInitial();
    const ISandColoringProvider& colours = *provider;
    // The configured default b has index 1, hence "sand1"; after c is equipped the same interface
    // reference gives "sand2".
    EXPECT_EQ(colours.CurrentColoringSet().sets[1].colorName, "sand1");
    EXPECT_EQ(static_cast<const IEquippedSandSkin&>(*provider).EquippedColorSetCount(), 2);
    provider->UnlockItem("c");
    provider->ChangeCurrent("c");
    EXPECT_EQ(colours.CurrentColoringSet().sets[1].colorName, "sand2");
}

TEST(BackSkinProvider, EveryEquipRecoloursTheBackground) {
    auto provider = std::make_shared<BackSkinProvider>(BackGroup::Settings(), SkinConfigs());
    provider->PrepareInitial();
    IBackSkinColors& colours = *provider;
    int changes = 0;
    // Subscribed after PrepareInitial, so the equip on first run is not counted.
    auto sub = colours.CurrentItemWasChanged().Subscribe([&] { ++changes; });
    EXPECT_FLOAT_EQ(colours.CurrentColors().colorBack1.r, 0.1f);

    provider->ChangeCurrent("c");  // not owned
    EXPECT_EQ(changes, 0);
    provider->ChangeCurrent("b");  // already equipped: raised again
    EXPECT_EQ(changes, 1);
    provider->UnlockItem("c");
    provider->ChangeCurrent("c");
    EXPECT_EQ(changes, 2);
    // Skin c has index 2, and 2 / 10.0f gives the red of 0.2.
    EXPECT_FLOAT_EQ(colours.CurrentColors().colorBack1.r, 0.2f);
}

TEST(FieldSkinProvider, FirstRunUsesTheLiteralDefaultWhateverTheConfiguration) {
    FieldSkinProvider provider(FieldGroup::Settings(), SkinConfigs());
    provider.PrepareInitial();
    EXPECT_EQ(provider.CurrentId(), "default");
    int changes = 0;
    auto sub = provider.CurrentItemWasChanged().Subscribe([&] { ++changes; });
    provider.ChangeCurrent("default");
    EXPECT_EQ(changes, 1);
}

TEST(ItemFactory, MakesEachGroupsItemsInOrder) {
    auto configs = SkinConfigs();
    auto bus = std::make_shared<Engine::SignalBus>();
    // The providers are not prepared here: the checks need only the items' ids, groups and types,
    // not an owned or equipped skin.
    ItemFactory factory(std::make_shared<SandSkinProvider>(SandGroup::Settings(), configs),
                        std::make_shared<FieldSkinProvider>(FieldGroup::Settings(), configs),
                        std::make_shared<BackSkinProvider>(BackGroup::Settings(), configs), bus);
    for (const auto& group : configs->shopConfig.groups) {
        const auto items = factory.GetItemsFor(group);
        ASSERT_EQ(items.size(), 3u);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->Id(), group.items[i]);
            EXPECT_EQ(items[i]->ShopGroup(), group.shopGroup);
        }
    }
    // Id and group alone would not reveal a wrong item class, so the cast checks the concrete
    // type.
    EXPECT_NE(std::dynamic_pointer_cast<BackSkinItem>(factory.GetItemsFor(configs->shopConfig.groups[2])[0]), nullptr);
}

}  // namespace
