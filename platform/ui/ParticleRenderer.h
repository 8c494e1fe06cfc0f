#pragma once
#include <memory>

#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {

// Draws a particle system in the object's local canvas space (the system sits at the
// pivot), each particle a quad of the sprite (or a plain square), with its blend mode.
// It advances the system every Update.
class ParticleRenderer : public Graphic {
public:
    explicit ParticleRenderer(ParticleSettings settings = {});

    ParticleSystem& system() { return system_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    const Texture* SlotTexture(int slot, UiTextureCache& textures) override;
    bool additive() const override { return system_.settings().blend == ParticleBlend::Additive; }

protected:
    void Update() override;
    void PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext& context) override;
    bool NeedsRebuild(const UiBuildContext&) const override { return system_.particleCount() > 0 || drawn_ > 0; }

private:
    ParticleSystem system_;
    std::shared_ptr<const Sprite> sprite_;
    int drawn_ = 0;
};

// Colours the mesh from color1 to color2 along a direction at `angle` degrees (0: left to
// right, 90: bottom to top), multiplied into the vertex colours.
class UiGradient : public BaseMeshEffect {
public:
    Color color1() const { return color1_; }
    Color color2() const { return color2_; }
    float angle() const { return angle_; }
    void SetColor1(Color c) { color1_ = c; Refresh(); }
    void SetColor2(Color c) { color2_ = c; Refresh(); }
    void SetAngle(float degrees) { angle_ = degrees; Refresh(); }

    void ModifyMesh(std::vector<UiVertex>& vertices) override;

private:
    Color color1_ = Color::white();
    Color color2_ = Color::black();
    float angle_ = 0.0f;
};

}  // namespace Engine::Ui
