#include "game/field/view/FieldViewRenderer.h"

#include <utility>

namespace Veltro::Granulo {

FieldViewRenderer::FieldViewRenderer(Engine::IRenderer& renderer, const ISandColoringProvider& skins,
                                     CellAnimationSettings animation, int threadsAmount, Engine::TextureFilter filter)
    : renderer_(renderer), skins_(skins), painter_(std::move(animation)), threadsAmount_(threadsAmount), filter_(filter) {}

FieldViewRenderer::~FieldViewRenderer() { painter_.Release(); }

void FieldViewRenderer::Initialize(Field& field) {
    painter_.Release();
    coloringSet_ = skins_.CurrentColoringSet();
    painter_.SetCellColoringSet(coloringSet_);
    const int w = field.viewWidthX(), h = field.viewHeightY();
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                        Engine::Color32(0, 0, 0, 0));
    painter_.Setup(field, pixels, threadsAmount_);
    pixels_ = std::move(pixels);  // the heap block stays where the painter points
    texture_ = renderer_.CreateStreamingTexture(w, h, filter_);
}

void FieldViewRenderer::Release() { painter_.Release(); }

void FieldViewRenderer::Triangulate(float deltaTime) {
    if (painter_.Triangulate(deltaTime)) Upload();
}

void FieldViewRenderer::Upload() {
    if (!texture_) return;
    texture_->Update(pixels_.data());
    ++uploads_;
}

}  // namespace Veltro::Granulo
