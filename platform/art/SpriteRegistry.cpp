/*
 * Keeps shared, immutable sprites in a map by name, with a list of names in order of first
 * registration. Both Add forms end in the same insertion, which keeps the two containers in step,
 * and FindByIndex goes from the list to the map.
 */
#include "platform/art/SpriteRegistry.h"

namespace Engine {

std::shared_ptr<const Sprite> SpriteRegistry::Add(Sprite sprite) {
    auto shared = std::make_shared<const Sprite>(std::move(sprite));
    // The name is read from `shared`, as `sprite` has been moved from.
    auto it = byName_.find(shared->name);
    if (it == byName_.end()) {
        order_.push_back(shared->name);
        byName_.emplace(shared->name, shared);
    } else {
        // A replacement keeps its old index, and holders of the earlier pointer keep the earlier
        // sprite.
        it->second = shared;
    }
    return shared;
}

std::shared_ptr<const Sprite> SpriteRegistry::Add(std::string name, Image image, SpriteBorder border, Vector2 pivot) {
    return Add(Sprite{std::move(name), std::make_shared<const Image>(std::move(image)), border, pivot});
}

std::shared_ptr<const Sprite> SpriteRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<const Sprite> SpriteRegistry::FindByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= order_.size()) return nullptr;
    return Find(order_[static_cast<std::size_t>(index)]);
}

void SpriteRegistry::AddProceduralSprites(int iconSize) {
    // Relies on ShopBag being the last enumerator. In an empty registry the icons take indices 0
    // to 16 and the shapes below 17 to 22, so reordering shifts what an index finds.
    for (int i = 0; i <= static_cast<int>(Icon::ShopBag); ++i) {
        const auto icon = static_cast<Icon>(i);
        Add(std::string(ProceduralArt::IconName(icon)), ProceduralArt::DrawIcon(icon, iconSize));
    }
    Add("rounded_rect", ProceduralArt::RoundedRect(64, 64, 24.0f), ProceduralArt::RoundedRectBorder(24.0f));
    Add("rounded_rect_large", ProceduralArt::RoundedRect(128, 128, 48.0f), ProceduralArt::RoundedRectBorder(48.0f));
    Add("circle", ProceduralArt::Circle(128), ProceduralArt::RoundedRectBorder(64.0f));
    Add("shadow", ProceduralArt::SoftShadow(128, 128, 24.0f, 10.0f), ProceduralArt::SoftShadowBorder(24.0f, 10.0f));
    Add("glow", ProceduralArt::RadialGlow(128));
    Add("gradient_fade", ProceduralArt::LinearGradient(8, 128, Color::white(), Color{1, 1, 1, 0}, 90.0f));
}

}  // namespace Engine
