#pragma once
#include "platform/art/ProceduralArt.h"
#include "platform/core/Math.h"
#include "platform/render/Image.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A picture with its 9-slice borders and pivot (0..1, bottom-left origin).
struct Sprite {
    std::string name;
    std::shared_ptr<const Image> image;
    SpriteBorder border;
    Vector2 pivot{0.5f, 0.5f};

    Vector2 size() const {
        return image ? Vector2{static_cast<float>(image->width), static_cast<float>(image->height)} : Vector2{};
    }
    bool sliced() const { return !border.IsZero(); }
};

// Sprites by name for templates, images and rich text. Adding a name again replaces it.
class SpriteRegistry {
public:
    std::shared_ptr<const Sprite> Add(Sprite sprite);
    std::shared_ptr<const Sprite> Add(std::string name, Image image, SpriteBorder border = {},
                                      Vector2 pivot = {0.5f, 0.5f});
    // Null when there is none of that name.
    std::shared_ptr<const Sprite> Find(std::string_view name) const;
    // By the order of first registration (rich text's <sprite=N>); null when out of range.
    std::shared_ptr<const Sprite> FindByIndex(int index) const;
    const std::vector<std::string>& names() const { return order_; }
    std::size_t size() const { return order_.size(); }

    // The game's built-in sprites: every icon, "rounded_rect", "rounded_rect_large", "circle",
    // "shadow", "glow" and "gradient_fade".
    void AddProceduralSprites(int iconSize = 128);

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> byName_;
    std::vector<std::string> order_;
};

}  // namespace Engine
