/*
 * Rebuilds a graphic's vertex stream with shifted copies of itself placed ahead of the original.
 * ModifyMesh hands the stream to DropShadowEffect, which fills the member buffer, and then copies
 * that buffer back over the input. The returned reference is overwritten by the next call, and the
 * input must not be that same buffer.
 */
#include "tools/widgets/DoubleShadow.h"

#include <cstdint>

namespace Veltro::Tools::Ui {
namespace {

using Engine::Ui::UiVertex;

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(Engine::Mathf::RoundToInt(Engine::Mathf::Clamp01(v) * 255.0f)); }

Engine::Color32 To32(Engine::Color c) { return Engine::Color32(Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)); }

}  // namespace

void DoubleShadow::ModifyMesh(std::vector<UiVertex>& vertices) {
    if (!isActiveAndEnabled()) return;
    const std::vector<UiVertex>& shadowed = DropShadowEffect(vertices);
    vertices.assign(shadowed.begin(), shadowed.end());
}

const std::vector<UiVertex>& DoubleShadow::DropShadowEffect(const std::vector<UiVertex>& vertices) {
    const std::size_t n = vertices.size();
    const int layers = isShadowOn ? std::max(0, iterations) : 0;
    // One copy per soft layer plus the hard shadow and the graphic: 6 vertices with 5 layers need
    // 42.
    const std::size_t needed = n * static_cast<std::size_t>(layers + 2);
    if (uiVertices_.size() != needed) {
        if (uiVertices_.capacity() < needed) uiVertices_.reserve(needed);
        uiVertices_.resize(needed);
    }
    std::size_t out = 0;
    const Engine::Color32 soft = To32(shadowColor);
    for (int i = 1; i <= layers; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(layers);
        // With the defaults, soft.a is 64; the first of 5 layers has t = 0.2 and factor 0.82,
        // giving 52, and the last gives 6.
        const int layerAlpha = static_cast<int>(soft.a * shadowCurve(t)) & 0xff;
        for (const UiVertex& v : vertices) {
            UiVertex s = v;
            s.position.x = v.position.x * (1 + shadowSpread.x * t * 0.01f) + effectDistance.x + shadowDistance.x * t;
            s.position.y = v.position.y * (1 + shadowSpread.y * t * 0.01f) + effectDistance.y + shadowDistance.y * t;
            s.color = soft;
            // Fades with the graphic: a vertex alpha of 128 and a layer alpha of 52 give 26.
            s.color.a = static_cast<std::uint8_t>(useGraphicAlpha ? v.color.a * layerAlpha / 255 : layerAlpha);
            uiVertices_[out++] = s;
        }
    }
    const Engine::Color32 hard = To32(effectColor);
    for (const UiVertex& v : vertices) {
        UiVertex s = v;
        s.position = v.position + effectDistance;
        s.color = hard;
        if (useGraphicAlpha) s.color.a = static_cast<std::uint8_t>(v.color.a * hard.a / 255);
        uiVertices_[out++] = s;
    }
    for (const UiVertex& v : vertices) uiVertices_[out++] = v;
    return uiVertices_;
}

void DoubleShadow::UpdateMesh() const {
    if (Engine::Ui::Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace Veltro::Tools::Ui
