#pragma once
#include <memory>
#include <unordered_map>

namespace Engine {
class IRenderer;
class Texture;
struct Image;
}  // namespace Engine

namespace Engine::Ui {

// Textures of CPU pictures (sprites) for one renderer, made on first use. An entry goes
// when its picture is no longer shared by anyone.
class UiTextureCache {
public:
    explicit UiTextureCache(IRenderer& renderer);
    ~UiTextureCache();
    UiTextureCache(const UiTextureCache&) = delete;
    UiTextureCache& operator=(const UiTextureCache&) = delete;

    const Texture* Get(const std::shared_ptr<const Engine::Image>& image);
    // Drops textures whose pictures are gone.
    void Prune();
    std::size_t size() const { return entries_.size(); }
    IRenderer& renderer() const { return renderer_; }

private:
    struct Entry {
        std::weak_ptr<const Engine::Image> image;
        std::unique_ptr<Texture> texture;
    };
    IRenderer& renderer_;
    std::unordered_map<const Engine::Image*, Entry> entries_;
};

}  // namespace Engine::Ui
