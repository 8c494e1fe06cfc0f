/*
 * Keeps one renderer texture per picture, keyed by address and held only weakly, so caching never
 * keeps a picture alive.
 */
#include "platform/ui/UiTextureCache.h"

#include "platform/render/Renderer.h"

namespace Engine::Ui {

UiTextureCache::UiTextureCache(IRenderer& renderer) : renderer_(renderer) {}
UiTextureCache::~UiTextureCache() = default;

const Texture* UiTextureCache::Get(const std::shared_ptr<const Engine::Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    auto it = entries_.find(image.get());
    // A freed picture's address can be reused by a new one, so the key alone proves nothing; a
    // failed match makes a new texture that replaces the stale entry.
    if (it != entries_.end() && it->second.image.lock() == image) return it->second.texture.get();
    Entry entry{image, renderer_.CreateTexture(image->width, image->height, image->pixels.data())};
    const Texture* texture = entry.texture.get();
    entries_[image.get()] = std::move(entry);
    return texture;
}

void UiTextureCache::Prune() {
    std::erase_if(entries_, [](const auto& e) { return e.second.image.expired(); });
}

}  // namespace Engine::Ui
