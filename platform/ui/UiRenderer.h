#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/PlayerLoop.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTextureCache.h"

namespace Engine {
class GameObject;
struct Vertex;
}

namespace Engine::Ui {

class Canvas;

// Draws every active canvas through one renderer, lowest sorting order first, each tree in
// hierarchy order (parents before children, siblings in order). Buffers are reused, so a
// warmed-up frame allocates nothing.
class UiRenderer {
public:
    UiRenderer(IRenderer& renderer, FontLibrary& fonts, const SpriteRegistry& sprites);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw();
    void Draw(Canvas& canvas);
    // Draws every Render phase until the handle goes.
    [[nodiscard]] PlayerLoop::Handle Attach(PlayerLoop& loop, int order = 0);

    UiTextureCache& textures() { return textures_; }
    // Geometry submissions of the last Draw.
    std::size_t drawCalls() const { return drawCalls_; }

private:
    void Walk(GameObject& object, float alpha, const UiBuildContext& context);
    void DrawGraphic(Graphic& graphic, float alpha, const UiBuildContext& context);
    void Submit(const Texture* texture, std::size_t first, std::size_t count);

    IRenderer& renderer_;
    FontLibrary& fonts_;
    const SpriteRegistry& sprites_;
    UiTextureCache textures_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t drawCalls_ = 0;
    float outputHeight_ = 0.0f;
};

}  // namespace Engine::Ui
