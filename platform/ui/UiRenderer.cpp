#include "platform/ui/UiRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Ui {
namespace {

std::uint8_t Scale(std::uint8_t channel, float k) {
    return static_cast<std::uint8_t>(static_cast<float>(channel) * k + 0.5f);
}

}  // namespace

UiRenderer::UiRenderer(IRenderer& renderer, FontLibrary& fonts, const SpriteRegistry& sprites)
    : renderer_(renderer), fonts_(fonts), sprites_(sprites), textures_(renderer) {}

UiRenderer::~UiRenderer() = default;

PlayerLoop::Handle UiRenderer::Attach(PlayerLoop& loop, int order) {
    return loop.Add(LoopPhase::Render, order, [this] { Draw(); });
}

void UiRenderer::Draw() {
    drawCalls_ = 0;
    for (Canvas* canvas : Canvas::Active()) Draw(*canvas);
}

void UiRenderer::Draw(Canvas& canvas) {
    if (!canvas.isActiveAndEnabled()) return;
    canvas.Refresh();
    outputHeight_ = static_cast<float>(renderer_.OutputSize().y);
    UiBuildContext context{&fonts_, &sprites_, canvas.scaleFactor()};
    Walk(canvas.gameObject(), 1.0f, context);
}

void UiRenderer::Walk(GameObject& object, float alpha, const UiBuildContext& context) {
    if (!object.activeSelf()) return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    }
    const auto* mask = object.GetComponent<RectMask>();
    const bool clip = mask && mask->isActiveAndEnabled() && object.GetTransform<RectTransform>();
    if (clip) {
        const Rect world = object.GetTransform<RectTransform>()->WorldRect();
        renderer_.PushClipRect({world.x, outputHeight_ - world.yMax(), world.width, world.height});
    }
    if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->isActiveAndEnabled() &&
                                                        object.GetTransform<RectTransform>()) {
        DrawGraphic(*graphic, alpha, context);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Walk(object.GetChild(i), alpha, context);
    if (clip) renderer_.PopClipRect();
}

void UiRenderer::DrawGraphic(Graphic& graphic, float alpha, const UiBuildContext& context) {
    const std::vector<UiVertex>& mesh = graphic.UpdateMesh(context);
    if (mesh.empty() || alpha <= 0.0f) return;
    const Transform& t = graphic.transform();
    // Local to output pixels is affine: map the origin and the two axes once.
    const Vector3 o = t.TransformPoint({0, 0, 0});
    const Vector3 ex = t.TransformPoint({1, 0, 0}) - o;
    const Vector3 ey = t.TransformPoint({0, 1, 0}) - o;
    const Color k = graphic.tint() * Color{1, 1, 1, alpha};
    // Canvas scales such as 936 / 2688 leave the corners a hair off whole pixels, and a
    // rectangle of 10.0002 pixels from 461.8 copies its 10 texel rows onto 9 pixel rows. A
    // snapped graphic without rotation or shear puts its corners on the pixel grid instead;
    // the small allowance keeps a corner a rounding error short of a pixel edge on that edge.
    const bool snap = graphic.pixelSnapped() && ex.y == 0.0f && ey.x == 0.0f;
    const auto grid = [snap](float p) { return snap ? std::floor(p + 1.0f / 64.0f) : p; };
    vertices_.resize(mesh.size());
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        const UiVertex& v = mesh[i];
        const float x = o.x + ex.x * v.position.x + ey.x * v.position.y;
        const float y = o.y + ex.y * v.position.x + ey.y * v.position.y;
        vertices_[i] = {{grid(x), grid(outputHeight_ - y)},
                        {Scale(v.color.r, k.r), Scale(v.color.g, k.g), Scale(v.color.b, k.b), Scale(v.color.a, k.a)},
                        v.uv};
    }
    if (indices_.size() < mesh.size()) {
        const std::size_t from = indices_.size();
        indices_.resize(mesh.size());
        for (std::size_t i = from; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
    }
    const BlendMode previous = renderer_.GetBlendMode();
    if (graphic.additive()) renderer_.SetBlendMode(BlendMode::Additive);
    // One submission per run of vertices sharing a texture slot.
    std::size_t first = 0;
    for (std::size_t i = 1; i <= mesh.size(); ++i) {
        if (i == mesh.size() || mesh[i].texture != mesh[first].texture) {
            Submit(graphic.SlotTexture(mesh[first].texture, textures_), first, i - first);
            first = i;
        }
    }
    if (graphic.additive()) renderer_.SetBlendMode(previous);
}

void UiRenderer::Submit(const Texture* texture, std::size_t first, std::size_t count) {
    // Indices restart at zero for each submission, so the vertex span starts at `first`.
    renderer_.DrawGeometry(texture, std::span<const Vertex>(vertices_.data() + first, count),
                           std::span<const int>(indices_.data(), count));
    ++drawCalls_;
}

}  // namespace Engine::Ui
