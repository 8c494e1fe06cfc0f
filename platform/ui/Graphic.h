#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Engine {
class Texture;
class FontLibrary;
class SpriteRegistry;
struct Image;
}  // namespace Engine

namespace Engine::Ui {

class RectTransform;
class UiTextureCache;

// One corner of a UI triangle in the graphic's local space (canvas units, y up). The
// texture slot picks one of the graphic's textures, so effects can copy vertices freely.
struct UiVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
    std::uint8_t texture = 0;
};

// What building a mesh may need: fonts and sprites, and the canvas pixels per unit.
struct UiBuildContext {
    FontLibrary* fonts = nullptr;
    const SpriteRegistry* sprites = nullptr;
    float pixelsPerUnit = 1.0f;
};

// Rewrites the triangle-list vertex stream of the graphic on the same object.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;
};

// Something drawn by a canvas: a mesh of triangles (three vertices each) built in local
// space when marked dirty, then modified by the enabled mesh modifiers on its object.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    // A multiplier applied when drawing (buttons tint with it); no rebuild.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform& rectTransform() const;
    void SetVerticesDirty() { dirty_ = true; }
    bool verticesDirty() const { return dirty_; }

    // Rebuilds the mesh when dirty (or when the graphic asks for it); returns the vertices.
    const std::vector<UiVertex>& UpdateMesh(const UiBuildContext& context);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::uint64_t rebuildCount() const { return rebuilds_; }

    // The texture of a slot of the mesh; null draws vertex colours only.
    virtual const Texture* SlotTexture(int slot, UiTextureCache& textures);
    // Drawn with additive blending.
    virtual bool additive() const { return false; }
    // Drawn with its corners on whole output pixels, so that a texture drawn at its own size
    // maps one texel to one pixel.
    virtual bool pixelSnapped() const { return false; }

protected:
    void OnEnable() override { SetVerticesDirty(); }
    // Appends the graphic's own triangles in local space.
    virtual void PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext& context) = 0;
    // True when the mesh is stale for other reasons (font atlas, canvas scale).
    virtual bool NeedsRebuild(const UiBuildContext&) const { return false; }

    // uv with y up (0, 0 the picture's bottom-left); two triangles.
    static void AddQuad(std::vector<UiVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                        Color32 color, std::uint8_t slot = 0);

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect builtRect_;
    std::uint64_t rebuilds_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<IMeshModifier*> modifiers_;
};

// A component that changes the mesh of the graphic on its object; rebuilds it when turned
// on or off.
class BaseMeshEffect : public Component, public IMeshModifier {
public:
    Graphic* graphic() const;
    void Refresh() const;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
};

}  // namespace Engine::Ui
