/*
 * Draws a borrowed texture as one quad over the rect, cropped or repeated through the uv rect. The
 * texture is looked up at draw time, so swapping it needs no new mesh, while a changed uv rect
 * does.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Ui {

void RawImage::SetUvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetFilter(TextureFilter filter) {
    // Does nothing for a texture given as read-only, since texture_ is null then.
    if (texture_) texture_->SetFilter(filter);
}

void RawImage::SetNativeSize() {
    if (shown_) {
        rectTransform().SetSizeDelta({static_cast<float>(shown_->Width()) * uvRect_.width,
                                      static_cast<float>(shown_->Height()) * uvRect_.height});
    }
}

const Texture* RawImage::SlotTexture(int, UiTextureCache&) { return shown_; }

void RawImage::PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext&) {
    const Rect r = rectTransform().rect();
    AddQuad(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect_.xMin(), uvRect_.yMin()},
            {uvRect_.xMax(), uvRect_.yMax()}, Color32::From(color()));
}

}  // namespace Engine::Ui
