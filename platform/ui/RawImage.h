#pragma once
#include <cstddef>

#include "platform/ui/Graphic.h"

namespace Engine {
enum class TextureFilter;
}

namespace Engine::Ui {

// Shows a texture owned elsewhere (a streaming texture updated every frame stays current
// without a rebuild). uvRect picks the part shown, y up from the bottom of the texture.
class RawImage : public Graphic {
public:
    // The texture when it was given as writable (null for a read-only one).
    Texture* texture() const { return texture_; }
    // The texture drawn, writable or not.
    const Texture* shownTexture() const { return shown_; }
    void SetTexture(Texture* texture) { texture_ = texture; shown_ = texture; }
    // Shows a texture it may not change (its filter stays as set by its owner).
    void SetTexture(const Texture* texture) { texture_ = nullptr; shown_ = texture; }
    void SetTexture(std::nullptr_t) { texture_ = nullptr; shown_ = nullptr; }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);
    // Sets the texture's sampling (nearest keeps pixel art crisp).
    void SetFilter(TextureFilter filter);
    void SetNativeSize();

    const Texture* SlotTexture(int slot, UiTextureCache& textures) override;

protected:
    void PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext& context) override;

private:
    Texture* texture_ = nullptr;
    const Texture* shown_ = nullptr;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine::Ui
