/*
 * Connects the cell painter to a streaming texture, keeping painting and uploading apart.
 * Triangulate paints into the CPU buffer and merges the painted rows into the pending flags;
 * UploadPending later sends those rows to the texture and clears the flags. Initialize must come
 * first, as it creates the buffer, the texture and the flags that both steps share.
 */
#include "game/field/view/FieldViewRenderer.h"

#include <algorithm>
#include <utility>

namespace Veltro::Granulo {

FieldViewRenderer::FieldViewRenderer(Engine::IRenderer& renderer, const ISandColoringProvider& skins,
                                     CellAnimationSettings animation, int threadsAmount, Engine::TextureFilter filter)
    : renderer_(renderer), skins_(skins), painter_(std::move(animation)), threadsAmount_(threadsAmount), filter_(filter) {}

FieldViewRenderer::~FieldViewRenderer() {
    painter_.Release();
    // The texture holds a pointer to this object, so it is detached before the members go.
    if (texture_) texture_->SetPendingPixels(nullptr);
}

void FieldViewRenderer::Initialize(Field& field) {
    // The painter lets go of the old field and buffer first, since the old pixels are freed
    // further down.
    painter_.Release();
    coloringSet_ = skins_.CurrentColoringSet();
    painter_.SetCellColoringSet(coloringSet_);
    const int w = field.viewWidthX(), h = field.viewHeightY();
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                        Engine::Color32(0, 0, 0, 0));
    painter_.Setup(field, pixels, threadsAmount_);
    pixels_ = std::move(pixels);  // the heap block stays where the painter points
    if (texture_) texture_->SetPendingPixels(nullptr);
    texture_ = renderer_.CreateStreamingTexture(w, h, filter_);
    texture_->SetPendingPixels(this);
    pendingRows_.assign(static_cast<std::size_t>(field.heightY), 0);
    pending_ = false;
}

void FieldViewRenderer::Release() { painter_.Release(); }

void FieldViewRenderer::Triangulate(float deltaTime) {
    if (!painter_.Triangulate(deltaTime)) return;
    const std::span<const std::uint8_t> painted = painter_.PaintedRows();
    // Flags are merged, not overwritten: several frames may be painted before one draw, and each
    // one's rows must still go up.
    for (std::size_t y = 0; y < painted.size() && y < pendingRows_.size(); ++y) pendingRows_[y] |= painted[y];
    pending_ = true;
}

// Field row y covers texture rows [h - 8 (y + 1), h - 8 y): runs of pending
// rows go up as one rectangle each.
void FieldViewRenderer::UploadPending() {
    if (!pending_ || !texture_) return;
    pending_ = false;
    const int w = texture_->Width(), h = texture_->Height();
    const int rows = static_cast<int>(pendingRows_.size());
    const int cell = h / std::max(rows, 1);
    for (int y = 0; y < rows;) {
        if (!pendingRows_[static_cast<std::size_t>(y)]) {
            ++y;
            continue;
        }
        // With h = 80 and 10 field rows, cell is 8; pending rows 2 and 3 give end = 4, top = 80 -
        // 32 = 48 and height 16, one upload of texture rows 48 to 63.
        int end = y;
        while (end < rows && pendingRows_[static_cast<std::size_t>(end)]) pendingRows_[static_cast<std::size_t>(end++)] = 0;
        const int top = h - cell * end;
        const int height = cell * (end - y);
        texture_->UpdateRect({0, top, w, height}, pixels_.data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(w), w);
        uploadedRows_ += height;
        y = end;
    }
    ++uploads_;
}

}  // namespace Veltro::Granulo
