#pragma once
#include "platform/ui/Graphic.h"

namespace Engine {
enum class TextureFilter;
}

namespace Engine::Ui {

// Shows a texture owned elsewhere (a streaming texture updated every frame stays current
// without a rebuild). uvRect picks the part shown, y up from the bottom of the texture.
class RawImage : public Graphic {
public:
    Texture* texture() const { return texture_; }
    void SetTexture(Texture* texture) { texture_ = texture; }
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
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine::Ui
