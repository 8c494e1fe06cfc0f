#pragma once
#include <array>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace Veltro::Granulo {

// A textured rectangle (output pixels, y down) for a buffer whose rows count
// from the bottom: v runs from 1 at the top to 0 at the bottom.
struct BottomUpQuad {
    std::array<Engine::Vertex, 4> vertices;
    static constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};

    explicit BottomUpQuad(Engine::Rect rect, Engine::Color32 tint = Engine::Color32(255, 255, 255, 255));
    void Draw(Engine::IRenderer& renderer, const Engine::Texture& texture) const;
};

}  // namespace Veltro::Granulo
