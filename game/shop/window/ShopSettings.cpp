/*
 * Looks up sprites, captions and colours by scanning the configured lists from the front, so the
 * first matching entry wins when there are duplicates.
 */
#include "game/shop/window/ShopSettings.h"

#include <stdexcept>

namespace Veltro::Granulo {

// A matching entry with an empty sprite ends the search with defaultSprite, even if a later entry
// has the same id and a sprite. The result refers into these settings, so changing them can
// invalidate it.
const std::string& ShopIconSettings::GetActiveSpriteFor(const std::string& id) const {
    for (const auto& icon : icons)
        if (icon.id == id) return icon.activeSprite.empty() ? defaultSprite : icon.activeSprite;
    return defaultSprite;
}

std::string ShopIconSettings::GetNameFor(ShopGroup group) const {
    for (const auto& tab : tabIcons)
        if (tab.group == group) return tab.name;
    return {};
}

Engine::Color ShopIconSettings::GetColorFor(ShopGroup group) const {
    for (const auto& tab : tabIcons)
        if (tab.group == group) return tab.color;
    throw std::out_of_range("No tab icon for shop group " + std::to_string(static_cast<int>(group)));
}

}  // namespace Veltro::Granulo
