/*
 * Keeps a preview texture in step with the block its source offers. Start builds the buffer,
 * painter and texture, renders once and subscribes; from then on each event runs Rerender, which
 * redraws the whole picture and uploads it.
 */
#include "game/field/view/NextBlockViewRenderer.h"

#include <algorithm>

namespace Veltro::Granulo {

template <class PainterType>
BlockPreviewRenderer<PainterType>::BlockPreviewRenderer(Engine::IRenderer& renderer, const FieldSettings& fieldSettings,
                                                    const ISandColoringProvider& skins, IPreviewBlockSource& source,
                                                    Tools::Animation::IPunch* punchable, Engine::TextureFilter filter)
    : renderer_(renderer),
      fieldSettings_(fieldSettings),
      skins_(skins),
      source_(source),
      punchable_(punchable),
      filter_(filter),
      painter_(fieldSettings) {}

template <class PainterType>
void BlockPreviewRenderer<PainterType>::Start() {
    const int view = fieldSettings_.fieldParameters.viewSize;
    const int w = fieldSettings_.nextFigureWidthX * view, h = fieldSettings_.nextFigureHeightY * view;
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                        Engine::Color32(0, 0, 0, 0));
    painter_.Setup(pixels, w, h);
    // Moving the vector hands over its heap block, so the span the painter took in Setup still
    // points at the live pixels.
    pixels_ = std::move(pixels);
    painter_.SetCellColoringSet(skins_.CurrentColoringSet());
    texture_ = renderer_.CreateStreamingTexture(w, h, filter_);
    Rerender();
    // The handler captures this, so the renderer must not move while subscribed.
    subscription_ = source_.NewNextBlock().Subscribe([this] { Rerender(); });
}

template <class PainterType>
void BlockPreviewRenderer<PainterType>::Rerender() {
    // Before Start there is no buffer and no texture, so a call does nothing.
    if (pixels_.empty()) return;
    // The painter writes only flagged cells, so the old block would show through without this.
    // With no block to show, the cleared picture is still uploaded.
    std::fill(pixels_.begin(), pixels_.end(), Engine::Color32(0, 0, 0, 0));
    if (const Block* block = source_.PreviewBlock()) painter_.DrawCellBlock(*block);
    if (punchable_) punchable_->Punch();
    texture_->Update(pixels_.data());
}

// The template's bodies live in this source file, so another painter type needs its own line here
// to link.
template class BlockPreviewRenderer<NextBlockCellViewTriangulator>;
template class BlockPreviewRenderer<SwitchBlockCellViewTriangulatorGamma>;

}  // namespace Veltro::Granulo
