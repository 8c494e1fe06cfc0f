#include "game/modes/gamma/GammaProviders.h"

#include "platform/engine/Assets.h"
#include "platform/render/Image.h"

namespace Veltro::Granulo {

WallPictureAlpha LoadLevelPicture(const GammaModeData& modeData) {
    auto image = std::make_shared<Engine::Image>(Engine::Image::LoadPng(Engine::Assets::PathOf(modeData.tex)));
    // The lambda shares ownership of the decoded picture, so it outlives this call. Outside the
    // picture alpha is 0, meaning no wall.
    return [image](int x, int j) {
        if (x < 0 || j < 0 || x >= image->width || j >= image->height) return 0.0f;
        // Image rows run from the top: with height 10, j = 0 reads row 9.
        return static_cast<float>(image->At(x, image->height - 1 - j).a) / 255.0f;
    };
}

}  // namespace Veltro::Granulo
