/*
 * Reads the count from the provider on each call, so it follows a new selection without being
 * told.
 */
#include "game/shop/views/PreviewSandSkin.h"

#include "game/shop/skins/SkinProvider.h"

namespace Veltro::Granulo {

int PreviewedSandSkinColorCount::EquippedColorSetCount() const {
    return static_cast<int>(PreviewedItem(*skins_).sets.size());
}

}  // namespace Veltro::Granulo
