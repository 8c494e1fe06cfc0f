/*
 * Holds the shop window's look as plain data: tab captions and colours, item sprites and template
 * paths. Each struct's Visit passes its fields with their key names to a visitor, by a reference
 * that is not const, so one function can serve for both reading and writing the fields. The
 * initial values are what remains for a field the visitor does not write.
 */
#pragma once
#include <string>
#include <vector>

#include "game/shop/configs/ShopGroup.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo {

// The caption and colour of one shop group's tab; the colour is the one used while the tab is not
// selected.
struct TabIcon {
    ShopGroup group = ShopGroup::Sand;
    std::string name;
    Engine::Color color = Engine::Color::white();
    template <class V>
    void Visit(V& v) {
        // The key strings identify the fields to the visitor, so a renamed key no longer matches
        // data stored under the old one.
        v("group", group);
        v("name", name);
        v("color", color);
    }
};

// Ties an item id to a sprite name; an empty name selects the default sprite.
struct ShopIcon {
    std::string id;
    std::string activeSprite;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("activeSprite", activeSprite);
    }
};

// Tab captions and colours, cell icons (sprite names) per item id.
struct ShopIconSettings {
    static constexpr const char* TypeName = "ShopIconSettings";

    // Needs an entry for each group shown in the shop, since drawing a tab as unselected calls
    // GetColorFor, which throws without one.
    std::vector<TabIcon> tabIcons;
    std::vector<ShopIcon> icons;
    // Shared by all tabs, unlike the unselected background colour, which each TabIcon sets for its
    // group.
    Engine::Color selectedTabColor = Engine::Color::white();
    Engine::Color selectedTabTextColor = Engine::Color::black();
    Engine::Color unselectedTabTextColor = Engine::Color::white();
    std::string defaultSprite = "rounded_rect";

    // The first entry's sprite, defaultSprite without an entry or with an empty sprite.
    const std::string& GetActiveSpriteFor(const std::string& id) const;
    // Bought and unbought icons share one sprite, so the two states differ only in which image
    // object the cell shows.
    const std::string& GetInactiveSpriteFor(const std::string& id) const { return GetActiveSpriteFor(id); }
    // Empty without an entry.
    std::string GetNameFor(ShopGroup group) const;
    // A group without an entry throws std::out_of_range.
    Engine::Color GetColorFor(ShopGroup group) const;

    template <class V>
    void Visit(V& v) {
        v("tabIcons", tabIcons);
        v("icons", icons);
        v("selectedTabColor", selectedTabColor);
        v("selectedTabTextColor", selectedTabTextColor);
        v("unselectedTabTextColor", unselectedTabTextColor);
        v("defaultSprite", defaultSprite);
    }
};

// Template paths of the shop window's parts.
struct ShopPrefabSettings {
    static constexpr const char* TypeName = "ShopPrefabSettings";

    // The factories read these paths at each creation, so a change affects only parts made
    // afterwards.
    std::string group = "Shop/Group";
    std::string tab = "Shop/Tab";
    std::string dummyTab = "Shop/DummyTab";
    std::string item = "Shop/Item";
    std::string dummyItem = "Shop/DummyItem";
    std::string moneyLabel = "Shop/MoneyLabel";
    std::string adsLabel = "Shop/AdsLabel";

    template <class V>
    void Visit(V& v) {
        v("group", group);
        v("tab", tab);
        v("dummyTab", dummyTab);
        v("item", item);
        v("dummyItem", dummyItem);
        v("moneyLabel", moneyLabel);
        v("adsLabel", adsLabel);
    }
};

}  // namespace Veltro::Granulo
