#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {

// A sprite (or a plain colour when none) drawn in the rect. One sprite pixel is one canvas
// unit for sliced borders and tiles.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum class Origin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

    Image() = default;
    explicit Image(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type) { Set(type_, type); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { Set(preserveAspect_, on); }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { Set(fillCenter_, on); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { Set(fillMethod_, method); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { Set(fillAmount_, Mathf::Clamp01(amount)); }
    Origin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(Origin origin) { Set(fillOrigin_, origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { Set(fillClockwise_, on); }
    // Scales the sliced borders (e.g. 0.5 draws a 128-pixel sprite's corners at 64 units).
    float pixelsPerUnitMultiplier() const { return borderScale_; }
    void SetPixelsPerUnitMultiplier(float scale) { Set(borderScale_, scale); }

    // The sprite's size in canvas units (0 without a sprite).
    Vector2 NativeSize() const;
    void SetNativeSize();

    const Texture* SlotTexture(int slot, UiTextureCache& textures) override;

protected:
    void PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext& context) override;

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    void Simple(std::vector<UiVertex>& out, Rect r, Color32 c) const;
    void Sliced(std::vector<UiVertex>& out, Rect r, Color32 c) const;
    void Tiled(std::vector<UiVertex>& out, Rect r, Color32 c) const;
    void Filled(std::vector<UiVertex>& out, Rect r, Color32 c) const;
    void Radial(std::vector<UiVertex>& out, Rect r, Color32 c) const;

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    Origin fillOrigin_ = Origin::Bottom;
    bool fillClockwise_ = true;
    float borderScale_ = 1.0f;
};

}  // namespace Engine::Ui
