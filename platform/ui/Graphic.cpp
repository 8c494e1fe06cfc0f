/*
 * Caches each graphic's triangle list and rebuilds it only on demand. SetColor and the mesh
 * effects merely raise a dirty flag; UpdateMesh then weighs that flag, the current rect and the
 * subclass's NeedsRebuild, runs PopulateMesh into the cached vector and lets the modifiers on the
 * object rewrite it in place.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Ui {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

RectTransform& Graphic::rectTransform() const { return *gameObject().GetTransform<RectTransform>(); }

const std::vector<UiVertex>& Graphic::UpdateMesh(const UiBuildContext& context) {
    // The mesh is laid out in the rect: a resized rect (a bar's fill, a stretched parent) rebuilds it.
    const Rect rect = rectTransform().rect();
    const bool resized = rect.x != builtRect_.x || rect.y != builtRect_.y || rect.width != builtRect_.width ||
                         rect.height != builtRect_.height;
    if (!dirty_ && !resized && !NeedsRebuild(context)) return vertices_;
    // Cleared before PopulateMesh runs, so a SetVerticesDirty made during the build still forces
    // another rebuild at the next call.
    dirty_ = false;
    builtRect_ = rect;
    ++rebuilds_;
    vertices_.clear();
    PopulateMesh(vertices_, context);
    modifiers_.clear();
    gameObject().GetComponents(modifiers_);
    for (IMeshModifier* m : modifiers_) {
        // IMeshModifier is not a Component, so the enabled state needs a cross-cast. Modifiers run
        // in the order GetComponents gave, each on the output of the one before.
        const auto* c = dynamic_cast<const Component*>(m);
        if (c && c->isActiveAndEnabled()) m->ModifyMesh(vertices_);
    }
    return vertices_;
}

const Texture* Graphic::SlotTexture(int, UiTextureCache&) { return nullptr; }

void Graphic::AddQuad(std::vector<UiVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                      Color32 color, std::uint8_t slot) {
    // uv is given with y up like local space; textures run rows downwards.
    const UiVertex bl{{min.x, min.y}, color, {uvMin.x, 1 - uvMin.y}, slot};
    const UiVertex tl{{min.x, max.y}, color, {uvMin.x, 1 - uvMax.y}, slot};
    const UiVertex tr{{max.x, max.y}, color, {uvMax.x, 1 - uvMax.y}, slot};
    const UiVertex br{{max.x, min.y}, color, {uvMax.x, 1 - uvMin.y}, slot};
    // Both triangles share the bl-tr diagonal, so a quad costs six vertices.
    out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::Refresh() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace Engine::Ui
