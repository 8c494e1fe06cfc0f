/*
 * Reads the default sand and background ids from the shop configuration, and takes the gradient's
 * two colours from the equipped background skin, returning them by value.
 */
#include "game/shop/skins/SkinProviders.h"

#include "game/shop/configs/ShopsConfigs.h"

namespace Veltro::Granulo {

std::string SandSkinProvider::DefaultId() const { return configs_->shopConfig.GetBy(ShopGroup::Sand).defaultItem; }

std::string BackSkinProvider::DefaultId() const {
    return configs_->shopConfig.GetBy(ShopGroup::Background).defaultItem;
}

GradientBackColors BackSkinProvider::CurrentColors() const {
    const BackSkin& skin = CurrentItem();
    return {skin.colorBack1, skin.colorBack2};
}

}  // namespace Veltro::Granulo
