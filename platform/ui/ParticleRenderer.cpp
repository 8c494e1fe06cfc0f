/*
 * Draws a particle system as canvas quads and tints meshes with a two-colour gradient. Update
 * advances the simulation, and PopulateMesh later turns its current quads into triangles. The
 * gradient runs afterwards as a mesh modifier, on vertices already built.
 */
#include "platform/ui/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/art/SpriteRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/UiTextureCache.h"

namespace Engine::Ui {

ParticleRenderer::ParticleRenderer(ParticleSettings settings) : system_(std::move(settings)) {
    SetRaycastTarget(false);
}

void ParticleRenderer::Update() {
    system_.Update(system_.settings().useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

const Texture* ParticleRenderer::SlotTexture(int, UiTextureCache& textures) {
    return sprite_ ? textures.Get(sprite_->image) : nullptr;
}

void ParticleRenderer::PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext&) {
    const auto quads = system_.Quads();
    // Remembered so that NeedsRebuild asks for one more build after the last particle dies, which
    // clears its quad.
    drawn_ = static_cast<int>(quads.size());
    for (const ParticleQuad& q : quads) {
        const Vector2 half{q.size * 0.5f, q.size * 0.5f};
        AddQuad(out, q.position - half, q.position + half, {0, 0}, {1, 1}, q.color);
    }
}

void UiGradient::ModifyMesh(std::vector<UiVertex>& vertices) {
    if (vertices.empty()) return;
    const float a = angle_ * Mathf::Deg2Rad;
    const Vector2 dir{std::cos(a), std::sin(a)};
    float lo = Vector2::Dot(vertices.front().position, dir), hi = lo;
    for (const UiVertex& v : vertices) {
        const float d = Vector2::Dot(v.position, dir);
        lo = std::min(lo, d), hi = std::max(hi, d);
    }
    for (UiVertex& v : vertices) {
        // Positions along the direction are scaled to the mesh's own extent: from 0 to 200, a
        // vertex at 50 gets t = 0.25. A mesh with no extent takes color1_ throughout.
        const float t = hi > lo ? (Vector2::Dot(v.position, dir) - lo) / (hi - lo) : 0.0f;
        const Color c = v.color.ToColor() * Color::Lerp(color1_, color2_, t);
        v.color = Color32::From(c);
    }
}

}  // namespace Engine::Ui
