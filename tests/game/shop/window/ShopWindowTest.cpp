/*
 * Drives the shop window by clicks and taps and checks the stored tab, the cells, the caption and
 * the signals that result. The window tests share a fixture that holds the fakes: stored
 * preferences, shop configuration, purchase blocker, save counter and the `fired` list of signals.
 * Preferences and configuration are changed before the window opens, since it reads them then.
 * Effects that need frames, such as cells growing or a closed window going away, are checked after
 * `Settle()`. The price label factory is tested without the fixture, on a container and shop built
 * by hand.
 */
#include <gtest/gtest.h>


#include "ShopWindowFixture.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace Veltro::Granulo::ShopWindowTesting {
namespace {

using ShopWindowTest = ShopWindowFixture;

TEST_F(ShopWindowTest, OpensOnTheTabOpenedLast) {
    Open();
    EXPECT_TRUE(Tab(ShopGroup::Sand)->IsSelected());
    EXPECT_EQ(prefs->values["local:shop_tab"], "Sand");

    Click(Tab(ShopGroup::Background)->button.Get());
    EXPECT_TRUE(Tab(ShopGroup::Background)->IsSelected());
    EXPECT_FALSE(Tab(ShopGroup::Sand)->IsSelected());
    EXPECT_EQ(prefs->values["local:shop_tab"], "Background");
    Click(Tab(ShopGroup::Field)->button.Get());
    EXPECT_EQ(prefs->values["local:shop_tab"], "Field");
    // Ends on a tab that is neither the default nor the one clicked just before, so the reopened
    // window can only match by reading the last stored value.
    Click(Tab(ShopGroup::Background)->button.Get());

    Click(Part<CloseButton>()->button.Get());
    Settle();
    // Stops here if the old window is still up, as the checks after reopening could otherwise be
    // met by its state.
    ASSERT_EQ(Current(), nullptr);
    Open();
    EXPECT_TRUE(Tab(ShopGroup::Background)->IsSelected());
    EXPECT_FALSE(Tab(ShopGroup::Sand)->IsSelected());
}

TEST_F(ShopWindowTest, StoredTabOfAMissingGroupFallsBackToTheFirst) {
    prefs->values["local:shop_tab"] = "Field";
    // Drops the second group, Field, so the stored name matches no tab. It has to happen before
    // `Open()`, which builds the tabs from this configuration.
    configs->shopConfig.groups.erase(configs->shopConfig.groups.begin() + 1);
    Open();
    EXPECT_TRUE(Tab(ShopGroup::Sand)->IsSelected());
}

TEST_F(ShopWindowTest, SelectedTabIsRaisedAndColoured) {
    Open();
    GroupTab* sand = Tab(ShopGroup::Sand);
    GroupTab* field = Tab(ShopGroup::Field);
    auto height = [](GroupTab* tab) {
        // The cast is unchecked, so it relies on the tab image having a RectTransform.
        return static_cast<Engine::Ui::RectTransform&>(tab->activeImage->transform()).anchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(height(sand), sand->StartHeight() + 20);
    EXPECT_FLOAT_EQ(height(field), field->StartHeight());
    EXPECT_EQ(sand->activeImage->color(), iconSettings->selectedTabColor);
    EXPECT_EQ(field->activeImage->color(), iconSettings->GetColorFor(ShopGroup::Field));
    EXPECT_EQ(sand->activeLabel->text(), "Sand");
    EXPECT_EQ(field->activeLabel->color(), iconSettings->unselectedTabTextColor);
}

TEST_F(ShopWindowTest, GridsArePaddedWithPlaceholderCells) {
    ShopWindow& window = Open();
    ASSERT_EQ(window.tabs.size(), 3u);
    struct Case {
        ShopGroup group;
        std::size_t items, cells;
    };
    // Grids are filled up to nine cells: 4 items leave 5 blank cells and 2 leave 7, while 12 items
    // already exceed nine and add none. `placeholders` counts the occupied cells too, which is why
    // it equals the parent's child count.
    for (const Case& c : {Case{ShopGroup::Sand, 4, 9}, Case{ShopGroup::Field, 12, 12}, Case{ShopGroup::Background, 2, 9}}) {
        GroupView* grid = Tab(c.group)->groupView.Get();
        EXPECT_EQ(grid->itemViews.size(), c.items);
        EXPECT_EQ(grid->placeholders.size(), c.cells);
        EXPECT_EQ(grid->parent->childCount(), c.cells);
    }
    // Cells keep the configuration order.
    EXPECT_EQ(Tab(ShopGroup::Sand)->groupView->itemViews[2]->ItemId(), "onyx");
}

TEST_F(ShopWindowTest, TabBarIsPaddedToTheMinimum) {
    // Three groups against a minimum of 5 give 2 filler tabs; against a minimum of 2 the
    // difference is negative and counts as 0.
    for (auto [minimum, placeholders] : {std::pair{5, 2}, std::pair{2, 0}}) {
        ShopWindow& window = Open(minimum);
        EXPECT_EQ(window.PlaceholderTabs(), placeholders);
        EXPECT_EQ(window.tabParent->childCount(), 3u + placeholders);
        // The window is closed and settled so that the next pass opens on an empty screen.
        window.Close();
        Settle();
    }
}

TEST_F(ShopWindowTest, CellsPopInOneAfterAnother) {
    ShopWindow& window = Open();
    Click(Tab(ShopGroup::Background)->button.Get());
    GroupView* grid = Tab(ShopGroup::Background)->groupView.Get();
    // A single frame is enough to tell the cells apart: the first is still growing while the last
    // has not begun and stays at exactly 0. More frames here could let the last one start.
    app->Step();
    EXPECT_LT(grid->placeholders.front()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(grid->placeholders.back()->localScale().x, 0.0f);
    Settle();
    for (auto& cell : grid->placeholders) EXPECT_NEAR(cell->localScale().x, 1.0f, 1e-4f);
    (void)window;
}

TEST_F(ShopWindowTest, OpeningATabActivatesTheEquippedThenThePreviewedSkin) {
    // Created directly because `fired` is empty after `Open()`, and here the signal sent on
    // opening is what matters.
    windowCreator->CreateWindow<ShopWindow>();
    Settle();
    EXPECT_EQ(fired, (std::vector<std::string>{"selected sand"}));
    EXPECT_TRUE(Cell("sand")->IsOutlined());

    fired.clear();
    Tap("pearl");
    EXPECT_EQ(fired, (std::vector<std::string>{"selected pearl"}));
    EXPECT_TRUE(Cell("pearl")->IsOutlined());
    EXPECT_FALSE(Cell("sand")->IsOutlined());

    Click(Tab(ShopGroup::Background)->button.Get());
    EXPECT_EQ(fired.back(), "selected night");
    Click(Tab(ShopGroup::Sand)->button.Get());
    // Pearl was only tapped, never equipped, so coming back to the tab shows that the preview wins
    // over the equipped sand.
    EXPECT_EQ(fired.back(), "selected pearl");
}

TEST_F(ShopWindowTest, CellsShowOwnershipEquipmentAndPrices) {
    Open();
    EXPECT_TRUE(Cell("sand")->chosenIcon->gameObject().activeSelf());
    EXPECT_FALSE(Cell("pearl")->chosenIcon->gameObject().activeSelf());
    EXPECT_TRUE(Cell("pearl")->boughtIcon->gameObject().activeSelf());
    EXPECT_FALSE(Cell("ruby")->boughtIcon->gameObject().activeSelf());
    EXPECT_TRUE(Cell("ruby")->notBoughtIcon->gameObject().activeSelf());
    EXPECT_EQ(Cell("ruby")->boughtIcon->sprite(), sprites->Find("swatch_ruby"));
    // Owned cells carry no price label; ids without an icon use the default sprite.
    EXPECT_EQ(Cell("pearl")->priceLabelParent->childCount(), 0u);
    EXPECT_EQ(Cell("field_3")->boughtIcon->sprite(), sprites->Find(iconSettings->defaultSprite));

    // Gives null for a cell without a label. A dynamic_cast of null is null again, so a missing
    // label fails the assertions below instead of crashing.
    auto labelOf = [&](const std::string& id) -> PriceLabel* {
        auto* parent = Cell(id)->priceLabelParent.Get();
        return parent->childCount() ? parent->GetChild(0).gameObject().GetComponent<PriceLabel>() : nullptr;
    };
    // These two are assertions because the text checks that follow dereference the same casts.
    ASSERT_NE(dynamic_cast<MoneyPriceLabel*>(labelOf("ruby")), nullptr);
    ASSERT_NE(dynamic_cast<AdsPriceLabel*>(labelOf("onyx")), nullptr);
    EXPECT_EQ(TextOf(dynamic_cast<MoneyPriceLabel*>(labelOf("ruby"))->label), "<sprite=\"coin\" index=0> 50");
    EXPECT_EQ(TextOf(dynamic_cast<AdsPriceLabel*>(labelOf("onyx"))->label), "<sprite=\"ad\" index=0> 3");
}

TEST_F(ShopWindowTest, ChoosingMovesTheEquippedMark) {
    Open();
    Tap("pearl");
    // Tapping only previews; the equipped mark moves when the use button is pressed.
    Click(Part<UseItemButton>()->button.Get());
    EXPECT_EQ(fired.back(), "chosen pearl");
    EXPECT_TRUE(Cell("pearl")->chosenIcon->gameObject().activeSelf());
    EXPECT_FALSE(Cell("sand")->chosenIcon->gameObject().activeSelf());
}

TEST_F(ShopWindowTest, TheCaptionNamesTheSelectedItemAndWhetherItIsYours) {
    Open();
    auto* caption = Part<ShopSelectionCaption>();
    ASSERT_NE(caption, nullptr);
    struct Case {
        const char* tap;
        const char* state;
    };
    for (const Case c : {Case{"sand", ShopSelectionCaption::EquippedText}, Case{"pearl", ShopSelectionCaption::OwnedText},
                         Case{"ruby", ShopSelectionCaption::LockedText}}) {
        // Taps leave the equipment alone, so sand stays equipped and the expected states hold
        // through the whole loop.
        Tap(c.tap);
        EXPECT_EQ(TextOf(caption->nameLabel), c.tap);
        EXPECT_EQ(TextOf(caption->stateLabel), c.state);
    }
    // The loop ended on ruby, which is not owned, so pearl is selected again before it is
    // equipped. No further tap follows: the caption has to refresh by itself.
    Tap("pearl");
    Click(Part<UseItemButton>()->button.Get());
    EXPECT_EQ(TextOf(caption->stateLabel), ShopSelectionCaption::EquippedText) << "equipping shows at once";
}

TEST_F(ShopWindowTest, ClosingEnablesInputSchedulesASaveAndFiresClosed) {
    Open();
    // Switched off first, otherwise the check below would pass even if closing did nothing to the
    // input.
    input->enabled = false;
    Click(Part<CloseButton>()->button.Get());
    EXPECT_TRUE(input->enabled);
    EXPECT_EQ(saves->saves, 1);
    EXPECT_EQ(fired, (std::vector<std::string>{"closed"}));
    // Input, save and signal are checked before this, so they must happen within the click; only
    // the window's removal may take further frames.
    Settle();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(ShopWindowTest, WhileAPurchaseRunsNoShopControlReacts) {
    Open();
    blocker->IsBlocked = true;
    Tap("pearl");
    Click(Tab(ShopGroup::Field)->button.Get());
    Click(Part<CloseButton>()->button.Get());
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(Tab(ShopGroup::Sand)->IsSelected());
    EXPECT_EQ(saves->saves, 0);
    // Closing takes frames to finish, so without this wait a window on its way out would still
    // count as open.
    Settle();
    EXPECT_NE(Current(), nullptr);
}

TEST(PriceLabelFactoryTest, ItemWithoutBuyerHasNoLabel) {
    Engine::Di::Container container{"Labels"};
    auto shop = std::make_shared<Shop>(std::make_shared<Engine::SignalBus>());
    // The null buyer is what makes the label lookup throw; the item itself is registered and
    // found.
    shop->RegisterItem(std::make_shared<ShopTesting::FakeItem>("plain"), nullptr);
    PriceLabelFactory factory(container, std::make_shared<ShopPrefabSettings>(), shop);
    try {
        factory.GetLabelFor(*shop->FindItem("plain"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No buyer for plain");
    }
}


TEST_F(ShopWindowTest, LooksAsItsReference) {
    Open();
    Tap("ruby");
    // Lets the cells finish growing, as a half-grown cell would change the picture. The comparison
    // then allows a share of 0.002, or 2,000 pixels in a million, to differ by more than 12.
    Settle(10);
    Engine::FontLibrary fonts{*renderer};
    Engine::Ui::UiRenderer ui{*renderer, fonts, *sprites};
    renderer->BeginFrame(Engine::Color::black());
    ui.Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        renderer->ReadPixels(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/game/shop/window/reference/shop_window.png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002));
}

}  // namespace
}  // namespace Veltro::Granulo::ShopWindowTesting
